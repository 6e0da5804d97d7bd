#include "dsbase/guidnames.h"

namespace
{

struct GuidName {
    const char* name;
    GUID guid;
};

// The table is the list of names the system headers declare.
#define OUR_GUID_ENTRY(name, l, w1, w2, b1, b2, b3, b4, b5, b6, b7, b8)                                                \
    {#name, {l, w1, w2, {b1, b2, b3, b4, b5, b6, b7, b8}}},

const GuidName g_names[] = {
#include <uuids.h>
};

} // namespace

CGuidNameList GuidNames;

const char* CGuidNameList::operator[](const GUID& guid) const
{
    for (const GuidName& entry : g_names) {
        if (IsEqualGUID(entry.guid, guid))
            return entry.name;
    }
    if (IsEqualGUID(guid, GUID_NULL))
        return "GUID_NULL";
    return "Unknown GUID Name";
}
