#include "testitem.h"

IMPLEMENT_SERIAL(CTestItem, CObject, 2)

void CTestItem::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        ar << m_w;
    else
        ar >> m_w;
}
