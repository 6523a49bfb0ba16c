// The item base, the links, text and choice items: names from ids, copies, assignment of
// sub-items, archives and the profile.
#include "params/items/enum_prop_item.h"
#include "params/items/group_prop_item.h"
#include "params/items/item_link.h"
#include "params/items/list_prop_item.h"
#include "params/items/number_prop_item.h"
#include "params/items/point_prop_item.h"
#include "params_fixture.h"
#include "platform/afx/ole/data_transfer.h"
#include "platform/afx/ole/shared_file.h"

#include <functional>
#include <vector>

namespace {

using ItemMaker = std::function<CPropItem*()>;

// One item of every kind, each with a value other than its default.
std::vector<std::pair<const char*, ItemMaker>> EveryKind() {
    // Makers are returned instead of items because each call builds a separate item that the
    // caller then owns. EveryKindCopiesArchivesAndStoresItsValue calls the same maker twice, once
    // for the item it stores and once for the item that reads the profile back.
    return {
        {"text", [] { return new CTextPropItem("T", "a, [b]", 100); }},
        {"empty text", [] { return new CTextPropItem("T", "", 100); }},
        {"choice",
         [] {
             // The 7 is a value, not an index: with the choices 5 and 7 added below, the item
             // shows "B". A value that matches no choice would show the first one, "A", so a lost
             // value changes the text.
             auto* p = new CChoicePropItem("C", 7, 101);
             p->AddChoice("A", 5);
             p->AddChoice("B", 7);
             return p;
         }},
        {"number", [] { return new CNumberPropItem("N", -42, "%5d", 102); }},
        {"real", [] { return new CRealPropItem("R", 2.5e-3, "%.4g", 103); }},
        {"hex", [] { return new CHexPropItem("H", 0x1F, "%x", 104); }},
        {"rgb", [] { return new CRgbTextPropItem("RGB", RGB(1, 128, 255), 105); }},
        {"bool", [] { return new CBoolPropItem("B", static_cast<BYTE>(1), 106); }},
        {"enum12", [] { return new CEnum12PropItem("O", static_cast<BYTE>(2), 107); }},
        {"colour",
         [] {
             auto* p = new CColorPropItem("Col", static_cast<BYTE>(48), 108);
             p->SetColor(RGB(9, 8, 7));
             return p;
         }},
        {"enum9", [] { return new CEnum9ChoicePropItem("S", 2, 109); }},
        {"list A", [] { return new CListPropItemA("LA", 3, 110); }},
        {"list B", [] { return new CListPropItemB("LB", 4, 111); }},
        {"choice 2308", [] { return new CChoice2308PropItem("C8", 1, 112); }},
        {"point", [] { return new CPointPropItem("P", -3, 70000, 113); }},
        {"rect", [] { return new CRectPropItem("Re", 1, -2, 3, 4000000, 114); }},
        {"font",
         [] {
             // The LOGFONT is a local that is gone once the lambda returns, so the item has to
             // take its values while it is constructed. It is zeroed first, so the fields not set
             // here are 0.
             LOGFONT font{};
             font.lfHeight = -17;
             font.lfWidth = 7;
             font.lfWeight = 700;
             font.lfItalic = 1;
             std::strcpy(font.lfFaceName, "DejaVu Serif");
             return new CComposedPropItem("F", &font, 115);
         }},
        {"group",
         [] {
             // The parts make up the group's value and are kept apart from the sub-items that
             // AddItem attaches. Each part is handed over with new and belongs to the group from
             // then on.
             auto* p = new CGroupPropItem("G", 116);
             p->AppendPart(new CNumberPropItem("a", 1, nullptr, -1));
             p->AppendPart(new CTextPropItem("b", "x", -1));
             return p;
         }},
    };
}

// The string table is asked only when the name is empty and the id is not -1. A given name wins
// over the table's entry, and an id without an entry leaves the name empty instead of failing.
TEST_F(ParamsTest, NameComesFromTheStringTableOnlyForAnEmptyNameWithAnId) {
    EXPECT_STREQ(CTextPropItem("", "", 2345).GetName(), "Below");
    EXPECT_STREQ(CTextPropItem("Own", "", 2345).GetName(), "Own");
    EXPECT_STREQ(CTextPropItem("", "", -1).GetName(), "");
    EXPECT_STREQ(CTextPropItem("", "", 59999).GetName(), ""); // no such entry
    // GetId returns the id as a DWORD, so the "no id" value -1 comes out as 0xFFFFFFFF. GetItemId
    // gives the same id as a signed int.
    EXPECT_EQ(CTextPropItem("", "", -1).GetId(), static_cast<DWORD>(-1));
}

// Each kind goes through a copy, an archive and the profile, and its value text must be the same
// after each. The copy and the archive must also keep the runtime class and the sub-item.
TEST_F(ParamsTest, EveryKindCopiesArchivesAndStoresItsValue) {
    for (const auto& [label, make] : EveryKind()) {
        SCOPED_TRACE(label);
        std::unique_ptr<CPropItem> item(make());
        item->SetFixed(TRUE);
        item->SetItemColor(RGB(3, 4, 5));
        item->SetOwn(FALSE);
        item->AddItem(new CTextPropItem("sub", "s", -1), FALSE);

        std::unique_ptr<CPropItem> copy(item->CreateCopy());
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->GetRuntimeClass(), item->GetRuntimeClass());
        EXPECT_TRUE(copy->IsSameType(*item));
        EXPECT_STREQ(copy->GetValueText(), CString(item->GetValueText()));
        // The count covers sub-items only: it is 1 here even for the group with its two parts and
        // for the font with its fourteen.
        EXPECT_EQ(copy->GetCount(), 1);

        std::unique_ptr<CPropItem> read = RoundTrip(*item);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->GetRuntimeClass(), item->GetRuntimeClass());
        EXPECT_STREQ(read->GetName(), item->GetName());
        EXPECT_EQ(read->GetId(), item->GetId());
        EXPECT_TRUE(read->IsFixed());
        // Fixed and read-only are separate flags: the item was made fixed only, so reading it back
        // must not turn on read-only as well.
        EXPECT_FALSE(read->IsReadOnly());
        EXPECT_FALSE(read->GetOwn());
        EXPECT_EQ(read->GetItemColor(), RGB(3, 4, 5));
        EXPECT_STREQ(read->GetValueText(), CString(item->GetValueText()));
        ASSERT_NE(read->LookupByName("sub"), nullptr);
        EXPECT_STREQ(static_cast<CPropItem*>(read->LookupByName("sub"))->GetValueText(), "s");

        // Through the profile into an item of the same definition with its default value.
        item->SaveToProfile("Kinds");
        // The second item from the maker has the same name and definition, which lets it find the
        // stored entry. For the choice, the empty text set below matches nothing and selects the
        // first value, 5 ("A"), so the "B" expected afterwards has to come from the profile.
        std::unique_ptr<CPropItem> fresh(make());
        fresh->SetValueText(""); // a value of its own for the texts; parsing kinds keep theirs
        fresh->LoadFromProfile("Kinds");
        EXPECT_STREQ(fresh->GetValueText(), CString(item->GetValueText()));
    }
}

TEST_F(ParamsTest, LongProfileValuesComeBackWhole) {
    // The lengths lie on both sides of 255 and 256, where a read through a 256-byte buffer with
    // its terminating zero would first cut the text. 300 and 5000 are well past that point.
    for (size_t nLength : {254u, 255u, 256u, 300u, 5000u}) {
        const std::string value(nLength, 'v');
        CTextPropItem item("Long", value.c_str(), -1);
        item.SaveToProfile("Texts");
        item.SetValueText("");
        item.LoadFromProfile("Texts");
        EXPECT_EQ(std::string(item.GetValueText()), value) << nLength;
    }
}

TEST_F(ParamsTest, ArchivedIdsKeepNoneAndSixteenBits) {
    // An id takes 16 bits in the archive, and -1 still has to come back as -1, so 65534 is the
    // largest id tried. 40000 is above 32767: read as a signed 16-bit number it would come back as
    // -25536. 0 is an ordinary id, distinct from none.
    for (int nId : {-1, 0, 40000, 65534}) {
        CTextPropItem item("T", "v", nId);
        EXPECT_EQ(RoundTrip(item)->GetItemId(), nId);
    }
}

TEST_F(ParamsTest, DamagedArchivesAreRefused) {
    CChoicePropItem choice("C", 0, 1);
    choice.AddChoice("A", 0);
    std::vector<BYTE> bytes = StoreObject(&choice);
    // The last three bytes are the byte array: its count (16 bits), then the byte. A count of 2
    // gives one text two values.
    bytes[bytes.size() - 3] = 2;
    // This is the second value that the raised count announces, so the archive does not simply end
    // early. The load fails because one text cannot go with two values.
    bytes.push_back(9);
    int nCause = 0;
    EXPECT_EQ(LoadObject(bytes, RUNTIME_CLASS(CPropItem), &nCause), nullptr);
    EXPECT_EQ(nCause, CArchiveException::badIndex);

    // Any list of parts is a group, but a font item holds its fourteen parts or is damaged.
    CGroupPropItem group("G", -1);
    group.AppendPart(new CTextPropItem("t", "", -1));
    EXPECT_NE(LoadObject(StoreObject(&group), RUNTIME_CLASS(CPropItem)), nullptr);
    // A part is the group's alone: a null part, or the first part named again (a reference to
    // load index 4: after the group's class, the group, the part's class and the part), is damage.
    std::vector<BYTE> shared = StoreObject(&group);
    // The part is the last thing in the group's archive, with the 16-bit part count just before
    // it. Stored alone, the part takes the same number of bytes, as its class is written out in
    // full both times. If the group took 60 bytes and the part 35, the count would start at 60 -
    // 35 - 2 = 23.
    const size_t nCount = shared.size() - StoreObject(group.GetPart(0)).size() - 2;
    shared[nCount] = 2;
    shared.insert(shared.end(), {4, 0});
    std::vector<BYTE> nullPart = shared;
    // The two bytes just appended are the second part's 16-bit tag, low byte first. Clearing the
    // low byte turns the reference to index 4 into tag 0, which stands for a null object.
    nullPart[nullPart.size() - 2] = 0;
    for (const std::vector<BYTE>* pBytes : {&shared, &nullPart}) {
        nCause = 0;
        EXPECT_EQ(LoadObject(*pBytes, RUNTIME_CLASS(CPropItem), &nCause), nullptr);
        EXPECT_EQ(nCause, CArchiveException::badIndex);
    }
    CComposedPropItem font("F", nullptr, -1);
    // Index 13 is the last of the fourteen parts. RemovePart hands the part over to the caller,
    // which has to delete it.
    delete font.RemovePart(13);
    EXPECT_EQ(LoadObject(StoreObject(&font), RUNTIME_CLASS(CPropItem), &nCause), nullptr);
    EXPECT_EQ(nCause, CArchiveException::badClass);
    // An item that is not a property item at all, where one is asked for.
    CNamedCollection collection("not an item");
    EXPECT_EQ(LoadObject(StoreObject(&collection), RUNTIME_CLASS(CPropItem), &nCause), nullptr);
    EXPECT_EQ(nCause, CArchiveException::badClass);
}

// After Assign the target has exactly the source's sub-items: "A" is added, "B" takes the source's
// value and "C" goes. Name, id, value and the read-only flag come from the source too.
TEST_F(ParamsTest, AssignTakesTheSourcesSubItemsAndDropsTheOthers) {
    CTextPropItem source("S", "value", 7);
    source.AddItem(new CTextPropItem("A", "a", -1), FALSE);
    source.AddItem(new CTextPropItem("B", "from source", -1), FALSE);
    CTextPropItem target("T", "old", 8);
    target.AddItem(new CTextPropItem("B", "from target", -1), FALSE);
    target.AddItem(new CTextPropItem("C", "c", -1), FALSE);
    target.SetReadOnly(TRUE);

    target.Assign(source);
    EXPECT_STREQ(target.GetName(), "S");
    EXPECT_EQ(target.GetItemId(), 7);
    EXPECT_FALSE(target.IsReadOnly());
    EXPECT_STREQ(target.GetValueText(), "value");
    EXPECT_EQ(target.GetCount(), 2);
    EXPECT_EQ(target.LookupByName("C"), nullptr);
    EXPECT_STREQ(static_cast<CPropItem*>(target.LookupByName("B"))->GetValueText(), "from source");

    // A source without sub-items removes the two the target had. IsEmpty is about sub-items, not
    // about the value text.
    target.Assign(CTextPropItem("E", "", -1));
    EXPECT_TRUE(target.IsEmpty());

    // From itself, or from a collection that is no property item, it keeps its value.
    target.SetValueText("kept");
    // Source and target are one object here, so clearing the target before copying would destroy
    // the very value to be copied.
    target.Assign(target);
    target.Assign(CNamedCollection("N"));
    EXPECT_STREQ(target.GetValueText(), "kept");
    EXPECT_STREQ(target.GetName(), "E");
}

// The sub-value is read from the sub-item with the name g_szShownSubItemName, and it is 0 when
// there is no such sub-item. It is looked up anew, so clearing the sub-items brings it back to 0.
TEST_F(ParamsTest, SubValueIsTheShownSwitchOfTheTextSettings) {
    CTextPropItem item("T", "", -1);
    EXPECT_EQ(item.GetSubValue(), 0);
    item.AddItem(new CBoolPropItem(g_szShownSubItemName, static_cast<BYTE>(1), -1), FALSE);
    EXPECT_EQ(item.GetSubValue(), 1);
    item.ClearSubItems();
    EXPECT_EQ(item.GetSubValue(), 0);
}

TEST_F(ParamsTest, ChoiceTextsAndValues) {
    CChoicePropItem item("C", 7, -1);
    item.AddChoice("A", 5);
    item.AddChoice("B", 7);
    struct Case {
        BYTE nValue;
        const char* text;
    };
    // 9 belongs to no choice, so the text falls back to the first choice, "A".
    for (const Case& c : {Case{7, "B"}, Case{5, "A"}, Case{9, "A"}}) {
        item.SetValue(c.nValue);
        EXPECT_STREQ(item.GetValueText(), c.text) << int(c.nValue);
    }
    struct TextCase {
        const char* text;
        BYTE nValue;
    };
    // Texts are compared with case, so "b" does not match "B". It comes right after "B" has set 7,
    // which shows that an unknown text selects the first choice's value, 5, and does not keep the
    // current one.
    for (const TextCase& c : {TextCase{"B", 7}, TextCase{"b", 5}, TextCase{"", 5}, TextCase{"A", 5}}) {
        item.SetValueText(c.text);
        EXPECT_EQ(item.GetValue(), c.nValue) << c.text;
    }
    CString text;
    EXPECT_TRUE(item.GetChoiceText(1, text));
    EXPECT_STREQ(text, "B");
    EXPECT_FALSE(item.GetChoiceText(2, text));
    EXPECT_FALSE(item.GetChoiceText(-1, text));
    EXPECT_FALSE(item.AcceptsFreeText());

    CString atText;
    BYTE nAt = 0;
    EXPECT_TRUE(item.GetChoiceAt(0, atText, nAt));
    EXPECT_STREQ(atText, "A");
    EXPECT_EQ(nAt, 5);
    EXPECT_TRUE(item.GetValueAt(1, nAt));
    EXPECT_EQ(nAt, 7);
    for (int nIndex : {-1, 2}) {
        EXPECT_FALSE(item.GetChoiceAt(nIndex, atText, nAt)) << nIndex;
        EXPECT_FALSE(item.GetValueAt(nIndex, nAt)) << nIndex;
    }
    EXPECT_EQ(item.IndexOfValue(7), 1);
    // An unknown value gives index 0, not -1, so a caller cannot tell it from the first choice by
    // the index alone.
    EXPECT_EQ(item.IndexOfValue(8), 0);
    EXPECT_EQ(item.IndexOfText("B"), 1);
    CChoicePropItem empty("E", 3, -1);
    // Without choices there is no first one to fall back on: the value stays 3 and the text is
    // empty.
    empty.SetValueText("x");
    EXPECT_EQ(empty.GetValue(), 3);
    EXPECT_STREQ(empty.GetValueText(), "");
}

TEST_F(ParamsTest, ChoiceDefinitionAppendsAndAssignCopiesTheValueOnly) {
    CChoicePropItem source("S", 2, -1);
    source.AddChoice("X", 1);
    source.AddChoice("Y", 2);
    CChoicePropItem target("T", 0, -1);
    target.AddChoice("Own", 0);
    // CopyDefinition adds the source's choices behind those already there: one own and two copied
    // make three, with "Y" at index 2.
    target.CopyDefinition(source);
    ASSERT_EQ(target.GetChoiceCount(), 3);
    CString text;
    target.GetChoiceText(0, text);
    EXPECT_STREQ(text, "Own");
    target.GetChoiceText(2, text);
    EXPECT_STREQ(text, "Y");

    CChoicePropItem other("O", 0, -1);
    other.AddChoice("Z", 0);
    // Assign takes the value 2 but not the choices, so the item now holds a value that its only
    // choice, "Z" with 0, does not cover.
    other.Assign(source);
    EXPECT_EQ(other.GetValue(), 2);
    EXPECT_EQ(other.GetChoiceCount(), 1);
}

// The link lends its item to one user at a time: GetItem gives null until ReleaseItem returns the
// item. HasSubItems still answers while the item is out, as the last check shows.
TEST_F(ParamsTest, RefLinkHandsItsItemOutOnce) {
    CTextPropItem item("T", "", -1);
    CItemRefLink link(&item);
    EXPECT_FALSE(link.HasSubItems());
    EXPECT_EQ(link.GetItem(), &item);
    EXPECT_EQ(link.GetItem(), nullptr);
    link.ReleaseItem(FALSE);
    EXPECT_EQ(link.GetItem(), &item);
    item.AddItem(new CTextPropItem("s", "", -1), FALSE);
    EXPECT_TRUE(link.HasSubItems());
}

// Fills the buffer with two members and logs what the link is told to do at the commit, so that
// the order of the calls can be compared.
class RecordingLink : public CItemOwnerLink {
public:
    void GetItemName(CString& rName) override { rName = "Buffer"; }
    // GetBuffer is used without a check, so the link must have its buffer in place before it calls
    // FillItem.
    void FillItem() override {
        GetBuffer()->AddItem(new CTextPropItem("A", "a", -1), FALSE);
        GetBuffer()->AddItem(new CTextPropItem("B", "b", -1), FALSE);
    }
    void ApplyMember(CPropItem* pMember) override {
        m_calls.push_back("apply " + std::string(pMember->GetName()));
    }
    void RemoveMember(LPCSTR lpszName) override { m_calls.push_back("remove " + std::string(lpszName)); }
    std::vector<std::string> m_calls;
};

TEST_F(ParamsTest, OwnerLinkBuffersAndCommitsRemovalsFirst) {
    RecordingLink link;
    CEditBufferItem* pBuffer = link.CreateItem();
    ASSERT_NE(pBuffer, nullptr);
    EXPECT_STREQ(pBuffer->GetName(), "Buffer");
    EXPECT_EQ(link.CreateItem(), nullptr);
    EXPECT_TRUE(pBuffer->DeleteByName("A"));
    EXPECT_FALSE(pBuffer->DeleteByName("A"));
    // Deleting "A", adding it again and deleting it once more must leave its name in the removed
    // list only once, or the commit would remove it twice.
    pBuffer->AddItem(new CTextPropItem("A", "again", -1), FALSE);
    EXPECT_TRUE(pBuffer->DeleteByName("A"));
    EXPECT_EQ(pBuffer->GetRemovedNames().GetCount(), 1);
    link.Release(TRUE);
    // Removals run before the remaining members are applied. "A" was deleted in the buffer, so it
    // is only removed, and "B", still there, is applied.
    EXPECT_EQ(link.m_calls, (std::vector<std::string>{"remove A", "apply B"}));
    EXPECT_EQ(link.GetBuffer(), nullptr);
    ASSERT_NE(link.CreateItem(), nullptr);
    // Release(FALSE) discards the refilled buffer without calling RemoveMember or ApplyMember, so
    // the log keeps its two entries.
    link.Release(FALSE);
    EXPECT_EQ(link.m_calls.size(), 2u);
}

TEST_F(ParamsTest, AnItemOnTheDataSourceReadsBack) {
    CComposedPropItem font("Font", nullptr, 42);
    font.AddItem(new CTextPropItem("sub", "s", -1), FALSE);
    COleDataSource source;
    font.RenderToDataSource(&source);
    const CLIPFORMAT cf = static_cast<CLIPFORMAT>(CPropItem::GetClipboardFormat());
    EXPECT_NE(cf, 0);
    ASSERT_TRUE(source.HasFormat(cf));
    HGLOBAL hBlock = source.CopyGlobalData(cf);
    ASSERT_NE(hBlock, nullptr);
    CSharedFile file;
    file.SetHandle(hBlock);
    // The archive is declared after the file it reads, so it is destroyed first, while the file
    // still exists.
    CArchive ar(&file, CArchive::load);
    // The base class is asked for, and the archive itself names the class to create. The downcast
    // then checks that a CComposedPropItem came back.
    std::unique_ptr<CObject> read(ar.ReadObject(RUNTIME_CLASS(CPropItem)));
    auto* pItem = DYNAMIC_DOWNCAST(CComposedPropItem, read.get());
    ASSERT_NE(pItem, nullptr);
    EXPECT_EQ(pItem->GetItemId(), 42);
    EXPECT_STREQ(pItem->GetValueText(), CString(font.GetValueText()));
    EXPECT_NE(pItem->LookupByName("sub"), nullptr);
}

} // namespace
