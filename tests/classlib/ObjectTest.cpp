// Run-time class records: names, sizes, schemas, base classes, IsKindOf through a chain of
// classes, dynamic creation and finding a class by its name.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "classlib/AfxException.h"
#include "classlib/AfxApp.h"
#include "classlib/AfxObject.h"

namespace {

// Declared with DECLARE_DYNAMIC only: it has a run-time record and takes part in IsKindOf, but its
// record cannot create objects. The creation test depends on that, so a change of macro here
// changes its result.
class CAnimal : public CObject {
    DECLARE_DYNAMIC(CAnimal)
public:
    int m_nLegs = 4;
};

class CDog : public CAnimal {
    DECLARE_DYNCREATE(CDog)
public:
    int m_nBarks = 7;
};

// End of the longest chain used here: CPuppy, CDog, CAnimal, CObject. The chain checks need these
// steps between the puppy and the root.
class CPuppy : public CDog {
    DECLARE_SERIAL(CPuppy)
public:
    double m_dWeight = 1.5;
};

// A second branch that shares only CObject with the animals, which gives IsKindOf a class it must
// refuse.
class CPlant : public CObject {
    DECLARE_SERIAL(CPlant)
};

}  // namespace

// The second argument is the base stored in the record, so it must name the direct base or the
// chain checks fail. The third argument of the SERIAL form is the schema number, 3 for CPuppy and
// 1 for CPlant.
IMPLEMENT_DYNAMIC(CAnimal, CObject)
IMPLEMENT_DYNCREATE(CDog, CAnimal)
IMPLEMENT_SERIAL(CPuppy, CDog, 3)
IMPLEMENT_SERIAL(CPlant, CObject, 1)

namespace {

TEST(RuntimeClass, RecordsNameSizeSchemaAndBase)
{
    const CRuntimeClass* puppy = RUNTIME_CLASS(CPuppy);
    EXPECT_STREQ(puppy->m_lpszClassName, "CPuppy");
    EXPECT_EQ(puppy->m_nObjectSize, static_cast<int>(sizeof(CPuppy)));
    EXPECT_EQ(puppy->m_wSchema, 3u);
    EXPECT_EQ(puppy->m_pBaseClass, RUNTIME_CLASS(CDog));
    EXPECT_EQ(RUNTIME_CLASS(CDog)->m_pBaseClass, RUNTIME_CLASS(CAnimal));
    EXPECT_EQ(RUNTIME_CLASS(CAnimal)->m_pBaseClass, RUNTIME_CLASS(CObject));
    EXPECT_EQ(RUNTIME_CLASS(CObject)->m_pBaseClass, nullptr);
    // CDog is creatable but not serial, and 0xFFFF is the schema that marks this.
    EXPECT_EQ(RUNTIME_CLASS(CDog)->m_wSchema, 0xFFFFu);
    EXPECT_EQ(RUNTIME_CLASS(CPlant)->m_wSchema, 1u);
    EXPECT_STREQ(RUNTIME_CLASS(CObject)->m_lpszClassName, "CObject");
}

TEST(RuntimeClass, ObjectReportsItsMostDerivedClass)
{
    CPuppy puppy;
    const CObject& asObject = puppy;
    EXPECT_EQ(asObject.GetRuntimeClass(), RUNTIME_CLASS(CPuppy));
    CAnimal animal;
    EXPECT_EQ(static_cast<const CObject&>(animal).GetRuntimeClass(), RUNTIME_CLASS(CAnimal));
}

struct KindCase {
    int object;  // 0 animal, 1 dog, 2 puppy, 3 plant
    CRuntimeClass* cls;
    bool expected;
};

// Number 3 and every unlisted number end in the default branch and give a plant, so a new class
// needs its own case.
std::unique_ptr<CObject> Make(int which)
{
    switch (which) {
    case 0: return std::make_unique<CAnimal>();
    case 1: return std::make_unique<CDog>();
    case 2: return std::make_unique<CPuppy>();
    default: return std::make_unique<CPlant>();
    }
}

class RuntimeKind : public testing::TestWithParam<KindCase> {};

TEST_P(RuntimeKind, IsKindOfFollowsTheBaseChain)
{
    auto obj = Make(GetParam().object);
    // IsKindOf returns a BOOL, and comparing it with FALSE turns any nonzero value into true. For
    // {2, CAnimal} the walk goes puppy, dog, animal and matches. For {1, CPuppy} it starts at dog
    // and only goes up, so it never meets the puppy.
    EXPECT_EQ(obj->IsKindOf(GetParam().cls) != FALSE, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Chain, RuntimeKind,
                         testing::Values(KindCase{2, RUNTIME_CLASS(CPuppy), true}, KindCase{2, RUNTIME_CLASS(CDog), true},
                                         KindCase{2, RUNTIME_CLASS(CAnimal), true},
                                         KindCase{2, RUNTIME_CLASS(CObject), true},
                                         KindCase{2, RUNTIME_CLASS(CPlant), false},
                                         KindCase{1, RUNTIME_CLASS(CPuppy), false},
                                         KindCase{1, RUNTIME_CLASS(CDog), true},
                                         KindCase{0, RUNTIME_CLASS(CDog), false},
                                         KindCase{0, RUNTIME_CLASS(CAnimal), true},
                                         KindCase{3, RUNTIME_CLASS(CAnimal), false},
                                         KindCase{3, RUNTIME_CLASS(CObject), true}));

TEST(RuntimeClass, CreatesObjectsOfDynamicClassesOnly)
{
    // CreateObject hands over a raw pointer that the caller must free, so a unique_ptr takes it at
    // once.
    std::unique_ptr<CObject> dog(RUNTIME_CLASS(CDog)->CreateObject());
    ASSERT_NE(dog, nullptr);
    EXPECT_EQ(dog->GetRuntimeClass(), RUNTIME_CLASS(CDog));
    // The 7 comes from the member initializer, which shows that a real constructor ran and not
    // just an allocation.
    EXPECT_EQ(static_cast<CDog*>(dog.get())->m_nBarks, 7);

    std::unique_ptr<CObject> puppy(RUNTIME_CLASS(CPuppy)->CreateObject());
    ASSERT_NE(puppy, nullptr);
    EXPECT_TRUE(puppy->IsKindOf(RUNTIME_CLASS(CPuppy)));
    EXPECT_DOUBLE_EQ(static_cast<CPuppy*>(puppy.get())->m_dWeight, 1.5);

    // Asking a class without dynamic creation is an ordinary failure that gives null.
    EXPECT_EQ(RUNTIME_CLASS(CAnimal)->CreateObject(), nullptr);
    EXPECT_EQ(RUNTIME_CLASS(CObject)->CreateObject(), nullptr);
}

TEST(RuntimeClass, SerializableWhenItHasASchema)
{
    EXPECT_TRUE(CPuppy().IsSerializable());
    EXPECT_TRUE(CPlant().IsSerializable());
    EXPECT_FALSE(CDog().IsSerializable());
}

TEST(RuntimeClass, FoundByName)
{
    EXPECT_EQ(CRuntimeClass::FromName("CPuppy"), RUNTIME_CLASS(CPuppy));
    EXPECT_EQ(CRuntimeClass::FromName(L"CDog"), RUNTIME_CLASS(CDog));
    EXPECT_EQ(CRuntimeClass::FromName("CObject"), RUNTIME_CLASS(CObject));
    // CException is not declared by these tests, so the lookup covers the library's classes too.
    EXPECT_EQ(CRuntimeClass::FromName("CException"), RUNTIME_CLASS(CException));
    // Names are matched with their case.
    EXPECT_EQ(CRuntimeClass::FromName("cpuppy"), nullptr);
    EXPECT_EQ(CRuntimeClass::FromName("NoSuchClass"), nullptr);
    // The cast picks the narrow overload. A bare nullptr would fit the narrow and the wide one
    // equally well and not compile.
    EXPECT_EQ(CRuntimeClass::FromName(static_cast<LPCSTR>(nullptr)), nullptr);
}

// ---- exceptions

int g_liveErrors = 0;

// Counts its live objects, so a test can see whether Delete ran the destructor. It declares no
// record of its own and therefore reports CException's. Objects not made with new must pass FALSE.
class CCountedError : public CException {
public:
    explicit CCountedError(BOOL autoDelete = TRUE) : CException(autoDelete) { ++g_liveErrors; }
    ~CCountedError() override { --g_liveErrors; }
};

TEST(Exception, DeleteFreesHeapExceptionsOnly)
{
    g_liveErrors = 0;
    try {
        throw new CCountedError;
    } catch (CException* e) {
        EXPECT_EQ(g_liveErrors, 1);
        EXPECT_TRUE(e->IsKindOf(RUNTIME_CLASS(CException)));
        // The handler that ends the exception frees it, and e must not be used afterwards.
        e->Delete();
    }
    EXPECT_EQ(g_liveErrors, 0);
    {
        CCountedError onStack(FALSE);
        // With FALSE, Delete leaves the object alone: the count stays 1 until the scope ends.
        onStack.Delete();
        EXPECT_EQ(g_liveErrors, 1);
    }
    EXPECT_EQ(g_liveErrors, 0);
}

TEST(Exception, BaseHasNoErrorText)
{
    CException e(FALSE);
    // The buffer and the help number start with other values, so the checks prove that a FALSE
    // result still clears both.
    wchar_t text[8] = L"junk";
    UINT help = 99;
    EXPECT_FALSE(e.GetErrorMessage(text, 8, &help));
    EXPECT_STREQ(text, L"");
    EXPECT_EQ(help, 0u);
}

}  // namespace

// The framework's own classes name their real bases, so that an application or a thread is
// found as a command target by IsKindOf.
TEST(RuntimeClass, FrameworkClassesNameTheirRealBases)
{
    struct Link {
        const CRuntimeClass* derived;
        const CRuntimeClass* base;
    } links[] = {
        {RUNTIME_CLASS(CWinApp), RUNTIME_CLASS(CWinThread)},
        {RUNTIME_CLASS(CWinThread), RUNTIME_CLASS(CCmdTarget)},
        {RUNTIME_CLASS(CCmdTarget), RUNTIME_CLASS(CObject)},
    };
    for (const Link& link : links) {
        EXPECT_EQ(link.derived->m_pBaseClass, link.base) << link.derived->m_lpszClassName;
    }
    // Needs two steps, CWinApp to CWinThread to CCmdTarget, so it fails if either link is wrong.
    EXPECT_TRUE(RUNTIME_CLASS(CWinApp)->IsDerivedFrom(RUNTIME_CLASS(CCmdTarget)));
}
