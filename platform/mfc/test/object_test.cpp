// Run-time classes: names, derivation, creation by class and by name.
#include <afx.h>
#include <gtest/gtest.h>

namespace
{

// Checks run-time class information on a small hierarchy: a shape that is only dynamic, a circle
// derived from it that can be created, and an unrelated class. Each DECLARE macro needs the
// matching IMPLEMENT macro, which names the base class that IsKindOf and IsDerivedFrom follow.
// Creation goes through the class object or a lookup by name.
class CTestShape : public CObject
{
    DECLARE_DYNAMIC(CTestShape)
};
IMPLEMENT_DYNAMIC(CTestShape, CObject)

class CTestCircle : public CTestShape
{
    DECLARE_DYNCREATE(CTestCircle)
public:
    int m_nRadius = 5;
};
IMPLEMENT_DYNCREATE(CTestCircle, CTestShape)

class CTestOther : public CObject
{
    DECLARE_DYNCREATE(CTestOther)
};
IMPLEMENT_DYNCREATE(CTestOther, CObject)

TEST(RuntimeClass, NamesAndDerivation)
{
    CTestCircle circle;
    const CObject& ob = circle;
    // The call goes through a CObject reference, yet it reports the class of the actual object.
    EXPECT_STREQ(ob.GetRuntimeClass()->m_lpszClassName, "CTestCircle");
    EXPECT_EQ(ob.GetRuntimeClass()->m_nObjectSize, static_cast<int>(sizeof(CTestCircle)));
    EXPECT_TRUE(ob.IsKindOf(RUNTIME_CLASS(CTestCircle)));
    EXPECT_TRUE(ob.IsKindOf(RUNTIME_CLASS(CTestShape)));
    EXPECT_TRUE(ob.IsKindOf(RUNTIME_CLASS(CObject)));
    EXPECT_FALSE(ob.IsKindOf(RUNTIME_CLASS(CTestOther)));
    EXPECT_FALSE(ob.IsSerializable());
    EXPECT_TRUE(RUNTIME_CLASS(CTestCircle)->IsDerivedFrom(RUNTIME_CLASS(CTestShape)));
    EXPECT_FALSE(RUNTIME_CLASS(CTestShape)->IsDerivedFrom(RUNTIME_CLASS(CTestCircle)));
    EXPECT_EQ(DYNAMIC_DOWNCAST(CTestOther, &circle), nullptr);
    EXPECT_EQ(DYNAMIC_DOWNCAST(CTestShape, &circle), &circle);
}

TEST(RuntimeClass, CreationByClassAndByName)
{
    CObject* pOb = RUNTIME_CLASS(CTestCircle)->CreateObject();
    ASSERT_NE(pOb, nullptr);
    EXPECT_TRUE(pOb->IsKindOf(RUNTIME_CLASS(CTestCircle)));
    // The value 5 shows that the member initializer ran during creation.
    EXPECT_EQ(static_cast<CTestCircle*>(pOb)->m_nRadius, 5);
    delete pOb;

    EXPECT_EQ(RUNTIME_CLASS(CTestShape)->CreateObject(), nullptr); // not creatable
    EXPECT_EQ(CRuntimeClass::FromName("CTestCircle"), RUNTIME_CLASS(CTestCircle));
    EXPECT_EQ(CRuntimeClass::FromName("CObject"), RUNTIME_CLASS(CObject));
    // The whole name has to match; a known name as a prefix is not enough.
    EXPECT_EQ(CRuntimeClass::FromName("CTestCircleX"), nullptr);
    EXPECT_EQ(CRuntimeClass::FromName(NULL), nullptr);
    // The caller owns the new object and deletes it.
    pOb = CRuntimeClass::CreateObject("CTestOther");
    ASSERT_NE(pOb, nullptr);
    EXPECT_TRUE(pOb->IsKindOf(RUNTIME_CLASS(CTestOther)));
    delete pOb;
}

} // namespace
