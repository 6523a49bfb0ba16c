// The design property item without its dialog: what an edit writes back to the object itself and
// what it writes when the object is seen through an instance, the label item's own-font option,
// and the removal of a member: a name the object holds no user property of (one removed already)
// is no error, and any other failure of the object reaches the caller.
#include "connect/hierarchy_context.h"
#include "dbcore/document/model_document.h"
#include "dbcore/drawings/titled_drawing.h"
#include "dbcore/model_engine.h"
#include "dbcore/properties/property_enumerator.h"
#include "dialogs/property_labels.h"
#include "foundation/app_exception.h"
#include "graphics/cache/gdi_cache.h"
#include "graphics/host.h"
#include "params/items/design_prop_item.h"
#include "params/items/group_prop_item.h"
#include "params/items/item_link.h"
#include "params/items/text_prop_item.h"
#include "params/items/text_settings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace {

// A drawing of the kind given that lists its user properties only, each of the type its name
// gives after its first letter ("T7" is of type 7, "VALUE" a text), so that every kind of item can
// be made from one object. A point list (kind 20) lists no built-in rows: those read a
// polyline's members.
class ListingDrawing : public CTitledDrawing {
public:
    ListingDrawing(CModelDocument* pDocument, LPCSTR lpszName, int nKind = 24)
        : CTitledDrawing(pDocument, lpszName), m_nKind(nKind) {}
    int GetKind(CStatus& status) const override {
        status = 0;
        return m_nKind;
    }
    CPropertyEnumerator* CreatePropertyEnumerator(CStatus& status) override {
        status = 0;
        return new UsersOnly(this);
    }

private:
    class UsersOnly : public CPropertyEnumerator {
    public:
        using CPropertyEnumerator::CPropertyEnumerator;
        CStatus Next(CString& rName, CString& rValue, int& rType, BOOL& rSettable, BOOL& rUser) override {
            CStatus status;
            CAttribute* pAttribute = m_nPhase == PHASE_USER ? m_pUserIter->Next(status) : nullptr;
            if (pAttribute == nullptr)
                return End(rName, rValue, rSettable, rUser);
            const CStatus filled = FillUser(pAttribute, rName, rValue, rType, rSettable, rUser);
            rType = std::atoi(rName.GetString() + 1);
            return filled;
        }
    };
    int m_nKind;
};

// A context that shows a point list through the mirror given.
class MirrorContext : public CHierarchyContext {
public:
    explicit MirrorContext(CModelObject* pMirror) : m_pMirror(pMirror) {}
    CModelObject* FindPointListMirror(CModelObject*, CStatus& status) override {
        status = 0;
        return m_pMirror;
    }

private:
    CModelObject* m_pMirror;
};

// A drawing whose store refuses to delete a user property.
class RefusingDrawing : public CTitledDrawing {
public:
    using CTitledDrawing::CTitledDrawing;
    void DeleteUserProperty(CStatus& result, LPCSTR) override { result = WD_E_GENERAL; }
};

class DesignPropItemEdit : public ::testing::Test {
protected:
    void SetUp() override {
        CStatus status;
        m_pDrawing = static_cast<CTitledDrawing*>(m_document.CreateTitledDrawing(status, "D1"));
        ASSERT_NE(m_pDrawing, nullptr);
        m_pDrawing->AddUserProperty("VALUE", "10k", status);
    }
    CString Property(LPCSTR lpszName) {
        CStatus status;
        return m_pDrawing->GetPropertyText(lpszName, status);
    }

    CModelEngine m_engine;
    CModelDocument m_document{&m_engine, "mem:design"};
    CTitledDrawing* m_pDrawing = nullptr;
};

class NoCopies : public CHierarchyContext {};

TEST_F(DesignPropItemEdit, AnEditWritesTheObjectItselfAndNothingToASheetAnInstanceHoldsNoCopyOf) {
    CDesignPropItem link(m_pDrawing, nullptr, &m_document, nullptr, 1);
    CEditBufferItem* pEdited = link.CreateItem();
    auto* pValue = dynamic_cast<CPropItem*>(pEdited->LookupByName("VALUE"));
    ASSERT_NE(pValue, nullptr);
    EXPECT_TRUE(pValue->GetOwn());
    EXPECT_FALSE(pValue->IsReadOnly());
    pValue->SetValueText("22k");
    auto* pTitle = dynamic_cast<CPropItem*>(pEdited->LookupByName("Title"));
    ASSERT_NE(pTitle, nullptr);
    pTitle->SetValueText("Power supply");
    link.Release(TRUE);
    EXPECT_EQ(Property("VALUE"), "22k");
    EXPECT_EQ(Property("Title"), "Power supply") << "a built-in text goes back too";

    NoCopies context;
    CDesignPropItem seen(m_pDrawing, nullptr, &m_document, &context, 1);
    CEditBufferItem* pBuffer = seen.CreateItem();
    EXPECT_EQ(pBuffer->LookupByName("VALUE"), nullptr) << "nothing listed";
    pBuffer->AddItem(new CTextPropItem("VALUE", "47k", -1), FALSE);
    seen.Release(TRUE);
    EXPECT_EQ(Property("VALUE"), "22k");
}

TEST_F(DesignPropItemEdit, ALabelItemTakesTheOptionFontAsItsOwnOnlyWhenTheLabelHasNone) {
    LOGFONT own{};
    own.lfHeight = -12;
    std::strcpy(own.lfFaceName, "Arial");
    const LOGFONT option = CComposedPropItem::GetDefaultFont();
    for (const LOGFONT& labelFont : {LOGFONT{}, own}) {
        CStatus status;
        CPropertyItem* pLabel = m_pDrawing->AddLabel(status, "VALUE", 40, -20, 2, labelFont, 9);
        ASSERT_NE(pLabel, nullptr);
        const bool bHasFont = pLabel->GetFontIndex() != 0;
        EXPECT_EQ(bHasFont, labelFont.lfFaceName[0] != '\0');
        CPropLabelItem item(pLabel, m_pDrawing, RGB(9, 9, 9), &option);
        EXPECT_EQ(item.GetValueText(), "10k");
        LOGFONT font{};
        BOOL bNoOwnFont = -1;
        ASSERT_TRUE(ReadOptionItems(&item, font, bNoOwnFont));
        EXPECT_EQ(bNoOwnFont != FALSE, !bHasFont);
        m_pDrawing->RemoveLabel(status, pLabel);
    }
}

// A point list seen through an instance is listed and edited in its mirror, or in itself when the
// instance holds none.
TEST_F(DesignPropItemEdit, APointListSeenThroughAnInstanceIsEditedInItsMirror) {
    ListingDrawing master(&m_document, "M", 20);
    CTitledDrawing mirror(&m_document, "C");
    CStatus status;
    master.AddUserProperty("VALUE", status);
    mirror.AddUserProperty("VALUE", status);
    for (CModelObject* pMirror : {static_cast<CModelObject*>(&mirror), static_cast<CModelObject*>(nullptr)}) {
        SCOPED_TRACE(pMirror != nullptr ? "mirror" : "none");
        master.SetPropertyText(status, "VALUE", "master");
        mirror.SetPropertyText(status, "VALUE", "mirror");
        MirrorContext context(pMirror);
        CDesignPropItem link(&master, nullptr, &m_document, &context, 1);
        auto* pValue = dynamic_cast<CPropItem*>(link.CreateItem()->LookupByName("VALUE"));
        ASSERT_NE(pValue, nullptr);
        EXPECT_EQ(pValue->GetValueText(), pMirror != nullptr ? "mirror" : "master");
        pValue->SetValueText("edited");
        link.Release(TRUE);
        EXPECT_EQ(mirror.GetPropertyText("VALUE", status), pMirror != nullptr ? "edited" : "mirror");
        EXPECT_EQ(master.GetPropertyText("VALUE", status), pMirror != nullptr ? "master" : "edited");
    }
}

// Objects seen through an instance that holds no copy of them: a point list (kind 20) and the
// kinds an instance shows as they are (66 to 69) are listed and edited in themselves; a point
// list's members (kind 21) are shown, not edited: every item, a value item or another, is
// read-only.
TEST_F(DesignPropItemEdit, ObjectsSeenThroughAnInstanceWithoutCopiesAreEditedInThemselvesOrShown) {
    for (int nKind : {20, 21, 66, 69}) {
        SCOPED_TRACE(nKind);
        ListingDrawing drawing(&m_document, "K", nKind);
        CStatus status;
        drawing.AddUserProperty("VALUE", "10k", status);
        drawing.AddUserProperty("T7", "1", status);
        MirrorContext context(nullptr);
        CDesignPropItem link(&drawing, nullptr, &m_document, &context, 1);
        CEditBufferItem* pBuffer = link.CreateItem();
        for (const char* pszName : {"VALUE", "T7"}) {
            auto* pItem = dynamic_cast<CPropItem*>(pBuffer->LookupByName(pszName));
            ASSERT_NE(pItem, nullptr) << pszName;
            EXPECT_EQ(pItem->IsReadOnly() != FALSE, nKind == 21) << pszName;
        }
        static_cast<CPropItem*>(pBuffer->LookupByName("VALUE"))->SetValueText("22k");
        link.Release(TRUE);
        EXPECT_EQ(drawing.GetPropertyText("VALUE", status), nKind == 21 ? "10k" : "22k");
    }
}

// Seen on its own, a point list (kind 20) or one of its members (kind 21) is listed as the object
// that owns it; any other kind as itself.
TEST_F(DesignPropItemEdit, OnItsOwnAPointListIsListedAsItsOwner) {
    class OwnedDrawing : public ListingDrawing {
    public:
        using ListingDrawing::ListingDrawing;
        CModelObject* GetOwnerObject(CStatus& status) override {
            status = 0;
            return m_pOwner;
        }
        CModelObject* m_pOwner = nullptr;
    };
    ListingDrawing owner(&m_document, "O");
    CStatus status;
    owner.AddUserProperty("OWNER", "yes", status);
    for (int nKind : {20, 21, 24}) {
        SCOPED_TRACE(nKind);
        OwnedDrawing drawing(&m_document, "K", nKind);
        drawing.m_pOwner = &owner;
        drawing.AddUserProperty("OWN", "yes", status);
        CDesignPropItem link(&drawing, nullptr, &m_document, nullptr, 1);
        CEditBufferItem* pBuffer = link.CreateItem();
        EXPECT_EQ(pBuffer->LookupByName("OWNER") != nullptr, nKind != 24);
        EXPECT_EQ(pBuffer->LookupByName("OWN") != nullptr, nKind == 24);
        link.Release(FALSE);
    }
}

// A built-in property the list did not show is written from an item that names it, even empty.
TEST_F(DesignPropItemEdit, AnUnlistedBuiltInPropertyIsWrittenFromAnItemThatNamesIt) {
    ListingDrawing drawing(&m_document, "L");
    CStatus status;
    drawing.SetPropertyText(status, "Title", "Old");
    CDesignPropItem link(&drawing, nullptr, &m_document, nullptr, 1);
    CEditBufferItem* pBuffer = link.CreateItem();
    ASSERT_EQ(pBuffer->LookupByName("Title"), nullptr);
    pBuffer->AddItem(new CTextPropItem("Title", "", -1), FALSE);
    link.Release(TRUE);
    EXPECT_EQ(drawing.GetPropertyText("Title", status), "");
}

// Text settings cleared on an item take its label away; settings given to an item without a
// label make one.
TEST_F(DesignPropItemEdit, ClearedTextSettingsRemoveTheLabelAndNewOnesMakeOne) {
    CStatus status;
    m_pDrawing->AddUserProperty("PART", "R", status);
    ASSERT_NE(m_pDrawing->AddLabel(status, "VALUE", 40, -20, 2, LOGFONT{}, 9), nullptr);
    CDesignPropItem link(m_pDrawing, nullptr, &m_document, nullptr, 1);
    CEditBufferItem* pBuffer = link.CreateItem();
    auto* pValue = dynamic_cast<CPropItem*>(pBuffer->LookupByName("VALUE"));
    auto* pPart = dynamic_cast<CPropItem*>(pBuffer->LookupByName("PART"));
    ASSERT_NE(pValue, nullptr);
    ASSERT_NE(pPart, nullptr);
    EXPECT_FALSE(pValue->IsEmpty()) << "offered its label's settings";
    pValue->ClearSubItems();
    AddTextPropItems(pPart, 10, 20, 1, 5, nullptr, nullptr, FALSE);
    link.Release(TRUE);
    auto label = [&](LPCSTR lpszName) {
        CTextPropItem probe(lpszName, "", -1);
        return FindPropertyLabel(&probe, m_pDrawing);
    };
    EXPECT_EQ(label("VALUE"), nullptr);
    const CPropertyItem* pLabel = label("PART");
    ASSERT_NE(pLabel, nullptr);
    EXPECT_EQ(pLabel->GetValue1(), 10);
    EXPECT_EQ(pLabel->GetValue2(), 20);
}

// Removing a property takes its own label along and leaves the other labels.
TEST_F(DesignPropItemEdit, RemovingAPropertyTakesItsLabelAndNoOther) {
    CStatus status;
    m_pDrawing->AddUserProperty("VALUE", "10k", status);
    m_pDrawing->AddUserProperty("PART", "R", status);
    ASSERT_NE(m_pDrawing->AddLabel(status, "VALUE", 40, -20, 2, LOGFONT{}, 9), nullptr);
    ASSERT_NE(m_pDrawing->AddLabel(status, "PART", 10, 20, 2, LOGFONT{}, 9), nullptr);
    CDesignPropItem link(m_pDrawing, nullptr, &m_document, nullptr, 1);
    link.RemoveMember("VALUE");
    auto label = [&](LPCSTR lpszName) {
        CTextPropItem probe(lpszName, "", -1);
        return FindPropertyLabel(&probe, m_pDrawing);
    };
    EXPECT_EQ(label("VALUE"), nullptr);
    EXPECT_NE(label("PART"), nullptr);
}

// A property shown from elsewhere that cannot be edited or removed gives its text settings a
// label only where the object holds the property itself.
TEST_F(DesignPropItemEdit, AShownPropertyTheObjectLacksGetsNoLabel) {
    for (const bool bHeld : {false, true}) {
        SCOPED_TRACE(bHeld);
        CStatus status;
        if (bHeld)
            m_pDrawing->AddUserProperty("SHOWN", "x", status);
        CDesignPropItem link(m_pDrawing, nullptr, &m_document, nullptr, 1);
        CEditBufferItem* pBuffer = link.CreateItem();
        auto* pItem = new CTextPropItem("SHOWN", "x", -1);
        pItem->SetOwn(FALSE);
        pItem->SetReadOnly(TRUE);
        pItem->SetFixed(TRUE);
        AddTextPropItems(pItem, 10, 20, 1, 5, nullptr, nullptr, FALSE);
        pBuffer->AddItem(pItem, FALSE);
        link.Release(TRUE);
        CTextPropItem probe("SHOWN", "", -1);
        EXPECT_EQ(FindPropertyLabel(&probe, m_pDrawing) != nullptr, bHeld);
    }
}

TEST_F(DesignPropItemEdit, AnObjectWithBuiltInPropertiesIsValidAndNoObjectIsNot) {
    EXPECT_TRUE(CDesignPropItem(m_pDrawing, nullptr, &m_document, nullptr, 1).IsValid());
    EXPECT_FALSE(CDesignPropItem(nullptr, nullptr, &m_document, nullptr, 1).IsValid());
}

TEST_F(DesignPropItemEdit, ALabelItemIsReadOnlyWhenItsBuiltInPropertyIs) {
    CString nameText;
    nameText.LoadString(3401);
    for (const CString& name : {nameText, CString("VALUE")}) {
        SCOPED_TRACE(name.GetString());
        CStatus status;
        CPropertyItem* pLabel = m_pDrawing->AddLabel(status, name, 0, 0, 0, LOGFONT{}, 9);
        ASSERT_NE(pLabel, nullptr);
        CPropLabelItem item(pLabel, m_pDrawing, RGB(9, 9, 9), nullptr);
        EXPECT_EQ(item.IsReadOnly() != FALSE, name == nameText);
        m_pDrawing->RemoveLabel(status, pLabel);
    }
}

TEST(DesignPropItem, TextYesNoAndEnum7PropertiesCarryTheirLabelsSettingsOthersNone) {
    CModelEngine engine;
    CModelDocument document(&engine, "mem:design");
    ListingDrawing drawing(&document, "T");
    struct Case {
        const char* name;
        bool bSettings;
    };
    const Case cases[] = {{"T0", true}, {"T3", true},   {"T4", false}, {"T6", true},
                          {"T7", true}, {"T12", false}, {"T13", false}};
    CStatus status;
    for (const Case& c : cases) {
        drawing.AddUserProperty(c.name, "1", status);
        ASSERT_NE(drawing.AddLabel(status, c.name, 1, 2, 0, LOGFONT{}, 9), nullptr);
    }
    CDesignPropItem link(&drawing, nullptr, &document, nullptr, 1);
    CEditBufferItem* pBuffer = link.CreateItem();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* pItem = dynamic_cast<CPropItem*>(pBuffer->LookupByName(c.name));
        ASSERT_NE(pItem, nullptr);
        EXPECT_EQ(!pItem->IsEmpty(), c.bSettings);
        EXPECT_FALSE(pItem->IsFixed()) << "a user property of any type can be removed";
    }
    link.Release(FALSE);
}

// A palette whose every colour tells its index, lent as the program's graphics host.
class PaletteHost : public CGraphicsHost {
public:
    PaletteHost() : m_pOld(SetGraphicsHost(this)) {
        for (int i = 0; i < 256; ++i)
            m_cache.m_aColors[static_cast<size_t>(i)] = RGB(i, 255 - i, 7);
    }
    ~PaletteHost() { SetGraphicsHost(m_pOld); }
    CGdiCache* GetGdiCache() override { return &m_cache; }
    BOOL GetFontMetrics(const LOGFONT&, TEXTMETRIC*) override { return FALSE; }
    BOOL EditItemModal(CNamedCollection*) override { return FALSE; }
    void UpdateAllDocuments() override {}

private:
    struct Palette : CGdiCache {
        Palette() : CGdiCache(256) {}
        using CGdiCache::m_aColors;
    } m_cache;
    CGraphicsHost* m_pOld;
};

// The titled kinds colour their name property (3401) and label property (3448) apart from the
// rest; an object of another kind, or none, takes the common colour.
TEST(DesignPropItem, PropertyColoursByKindAndName) {
    PaletteHost host;
    CModelEngine engine;
    CModelDocument document(&engine, "mem:design");
    CString nameText, labelText;
    nameText.LoadString(3401);
    labelText.LoadString(3448);
    struct Case {
        int nKind;
        CString name;
        int nIndex;
    };
    for (const Case& c : {Case{24, nameText, 237}, Case{11, labelText, 238}, Case{13, "VALUE", 233},
                          Case{61, nameText, 224}, Case{0, labelText, 228}}) {
        ListingDrawing drawing(&document, "P", c.nKind);
        EXPECT_EQ(DefaultPropertyColor(c.name, c.nKind != 0 ? &drawing : nullptr),
                  RGB(c.nIndex, 255 - c.nIndex, 7))
            << c.nKind << " " << c.name;
    }
}

TEST(DesignPropItem, RemovingAMemberTakesAGonePropertyAsRemovedAndThrowsAnyOtherFailure) {
    CModelEngine engine;
    CModelDocument document(&engine, "mem:design");
    CStatus status;
    auto* pDrawing = static_cast<CTitledDrawing*>(document.CreateTitledDrawing(status, "D1"));
    ASSERT_NE(pDrawing, nullptr);
    pDrawing->AddUserProperty("VALUE", "10k", status);
    CDesignPropItem link(pDrawing, nullptr, &document, nullptr, 1);
    EXPECT_NO_THROW(link.RemoveMember("VALUE"));
    EXPECT_EQ(pDrawing->GetPropertyText("VALUE", status), "");
    EXPECT_NO_THROW(link.RemoveMember("VALUE")) << "removed already";

    RefusingDrawing refusing(&document, "R");
    CDesignPropItem refusingLink(&refusing, nullptr, &document, nullptr, 1);
    bool bThrown = false;
    try {
        refusingLink.RemoveMember("VALUE");
    } catch (CException* pException) {
        bThrown = dynamic_cast<CStatusException*>(pException) != nullptr;
        pException->Delete();
    }
    EXPECT_TRUE(bThrown);
}

} // namespace
