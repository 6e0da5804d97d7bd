#include "SwfGraph.h"

HRESULT BuildSwfGraph(const SwfJob&, long&, long&)
{
    return E_NOTIMPL;
}

HRESULT RunSwfGraph(const SwfJob&)
{
    return E_NOTIMPL;
}

void ReleaseSwfGraph() {}
