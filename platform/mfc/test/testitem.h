// A small serialisable object shared by the archive and collection tests: one 16-bit value,
// schema 2.
#pragma once
#include <afx.h>

class CTestItem : public CObject
{
    DECLARE_SERIAL(CTestItem)
public:
    explicit CTestItem(WORD w = 0) : m_w(w) {}
    void Serialize(CArchive& ar) override;
    WORD m_w;
};
