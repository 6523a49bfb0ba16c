// Designs saved, closed and opened again: the same objects, the file's layout as olefile reads
// it, loading on demand, and saves that rewrite only what changed.
#include "storage_fixture.h"

#include "dbcore/drawings/drawing.h"
#include "dbcore/drawings/titled_drawing.h"
#include "dbcore/named_lists/named_list.h"
#include "dbcore/named_lists/string_list_item.h"
#include "storage/design_file_layout.h"
#include "storage/design_file_storage.h"
#include "storage/storage_refs.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;
using namespace wd_design_file;

namespace {

TEST_F(StorageTest, ADesignSavedAndOpenedAgainHoldsTheSameObjects) {
    CModelDocument* pDocument = MakeDesign(Path("board.dsn"));
    // The records are taken from the model as built, before the save, so the comparison after
    // reopening is not against a state that the save itself could have altered.
    const auto before = Records(pDocument);
    SaveOnly(pDocument);
    // A save that leaves nothing uncommitted clears the modified flag. The same check after
    // reopening catches a load that marks its own objects as changed.
    EXPECT_FALSE(pDocument->IsModified());
    CModelDocument* pOpened = Reopen(pDocument);
    ASSERT_NE(pOpened, nullptr);
    EXPECT_FALSE(pOpened->IsModified());
    ExpectSameRecords(Records(pOpened), before);
    EXPECT_EQ(pOpened->GetFormatVersionMajor(), kFormatVersionMajor);
    EXPECT_EQ(pOpened->GetFormatVersionMinor(), kFormatVersionMinor);
    // The version is kept twice, on the document and on each registry entry looked at here, so
    // both have to come back. Lookup gives the entry alone and needs no loaded drawing.
    const CNameRegistryEntry* pEntry = pOpened->GetDrawings()->Lookup("Gate/A:1");
    EXPECT_EQ(pEntry->versionMajor, kFormatVersionMajor);
    EXPECT_EQ(pEntry->versionMinor, kFormatVersionMinor);
}

TEST_F(StorageTest, OpeningReadsNoElementUntilOneIsAskedFor) {
    SaveAndClose(MakeDesign(Path("board.dsn")));
    CStatus status;
    CModelDocument* pOpened = Open(Path("board.dsn"), status);
    ASSERT_NE(pOpened, nullptr);
    // The walk stays in the registries, which open fills with names and leaves without objects. A
    // count above zero comes first, since an empty registry would pass the loop below without
    // checking anything.
    for (int nKind : {WD_KIND_NAMED_LIST, WD_KIND_TITLED_DRAWING, WD_KIND_STRING_LIST_ITEM, WD_KIND_DRAWING33,
                      WD_KIND_GRAPHIC_CONTAINER}) {
        CNameRegistry* pRegistry = pOpened->GetCollection(nKind);
        EXPECT_GT(pRegistry->GetCount(), 0) << nKind;
        POSITION pos = pRegistry->GetStartPosition();
        // IterNext moves pos on and returns null after the last entry, which ends the loop.
        while (CNameRegistryEntry* pEntry = pRegistry->IterNext(pos, status)) {
            EXPECT_EQ(pEntry->object, nullptr) << nKind << " " << pEntry->name.GetString();
            EXPECT_EQ(pEntry->stored, 1);
        }
    }
    // A drawing is read once.
    CModelObject* pDrawing = pOpened->LoadDrawing("Gate/A:1", status);
    ASSERT_NE(pDrawing, nullptr) << std::hex << status.GetCode();
    // The second load has to return the same pointer. Reading the drawing again would give the
    // document two objects under one name, and a change to one would not show in the other.
    EXPECT_EQ(pOpened->LoadDrawing("Gate/A:1", status), pDrawing);
    // Titled drawings come with their list.
    EXPECT_EQ(pOpened->FindTitledDrawing("NAND-A", status), nullptr);
    // FindTitledDrawing only looks among what is loaded: it gives null for NAND-A before Logic is
    // read and finds it afterwards, with no load call for the drawing itself.
    ASSERT_NE(pOpened->LoadNamedList("Logic", status), nullptr);
    EXPECT_NE(pOpened->FindTitledDrawing("NAND-A", status), nullptr);
}

TEST_F(StorageTest, EveryDrawingKindComesBackAsItsKind) {
    CModelDocument* pDocument = MakeDesign(Path("board.dsn"));
    CStatus status;
    const int kinds[] = {WD_KIND_DRAWING34, WD_KIND_DRAWING35, WD_KIND_DRAWING64, WD_KIND_DRAWING75,
                         WD_KIND_DRAWING76};
    // The name is made from the kind's value, so the loop after reopening can build the same names
    // from the same array and know which kind to expect under each.
    for (int nKind : kinds) {
        CModelObject* pDrawing =
            pDocument->CreateDrawing(status, nKind, ("D" + std::to_string(nKind)).c_str());
        ASSERT_NE(pDrawing, nullptr) << nKind << " " << std::hex << status.GetCode();
        // Touching commits the new drawing. One that is created and never touched is left out of
        // the file by the save, and the loads below would find nothing.
        pDocument->TouchElement(status, pDrawing);
    }
    SaveOnly(pDocument);
    CModelDocument* pOpened = Reopen(pDocument);
    ASSERT_NE(pOpened, nullptr);
    for (int nKind : kinds) {
        CModelObject* pDrawing = pOpened->LoadDrawing(("D" + std::to_string(nKind)).c_str(), status);
        ASSERT_NE(pDrawing, nullptr) << nKind << " " << std::hex << status.GetCode();
        EXPECT_EQ(pDrawing->GetKind(status), nKind);
    }
}

// The storage's loads are asked by callers other than the document: each finds its entry
// ignoring case.
TEST_F(StorageTest, TheStorageLoadsAnElementByItsNameInAnyCase) {
    SaveAndClose(MakeDesign(Path("board.dsn")));
    // The container is added to the file while no document has it open; the last case asks for it
    // by name.
    AddStoredContainer(Path("board.dsn"), "Board");
    const struct {
        int nKind;
        const char* pszAsked;
        const char* pszName;
    } cases[] = {
        {WD_KIND_DRAWING33, "GATE/a:1", "Gate/A:1"},
        {WD_KIND_GRAPHIC_CONTAINER, "fRAME", "Frame"},
        {WD_KIND_NAMED_LIST, "LOGIC", "Logic"},
        {WD_KIND_ITEM_CONTAINER, "bOARD", "Board"},
    };
    // Each case opens the design anew, so its load cannot be answered by an object that an earlier
    // case brought into the document.
    for (const auto& c : cases) {
        CStatus status;
        CModelDocument* pOpened = Open(Path("board.dsn"), status);
        ASSERT_NE(pOpened, nullptr);
        // The storage is called directly, not through the document's own load methods. It has to
        // return the object and also hang it on the registry entry under the stored spelling:
        // asked for "GATE/a:1", it fills the entry "Gate/A:1".
        CModelObject* pObject =
            CDesignFileStorage::Instance().LoadElement(*pOpened, c.nKind, c.pszAsked, status);
        ASSERT_NE(pObject, nullptr) << c.pszAsked << " " << std::hex << status.GetCode();
        EXPECT_EQ(pOpened->GetCollection(c.nKind)->Lookup(c.pszName)->object, pObject) << c.pszAsked;
        m_engine.CloseDocument(pOpened);
    }
}

TEST_F(StorageTest, TheFileHoldsTheLayoutThatOlefileListsInStrictMode) {
    ASSERT_EQ(m_engine.SaveDocument(MakeDesign(Path("board.dsn"))), 0);
    const std::string listing = Dump(Path("board.dsn"));
    ASSERT_FALSE(listing.empty());
    EXPECT_NE(listing.find("TREE OK"), std::string::npos) << listing;
    // Each expected text starts with the type letter, F for a stream and S for a storage, and ends
    // with a space, so that a longer name with the same beginning does not count as a match.
    for (const char* psz :
         {"F Header ", "F ItemDirectory ", "F Reg.TitledDrawings ", "F Reg.StringLists ", "F Reg.NamedLists ",
          "F Reg.ItemContainers ", "F Reg.Drawings ", "F Reg.GraphicContainers ", "F Reg.Kind36 ",
          "S ItemContainers ", "S Kind36Containers ", "S NamedLists ", "S Drawings ", "S GraphicContainers ",
          "S Spare1 ", "S Spare2 ", "F NamedLists/Logic ", "F GraphicContainers/Frame ",
          "F Drawings/\x05Kinds "})
        EXPECT_NE(listing.find(psz), std::string::npos) << psz << "\n" << listing;
    // The drawing's name is escaped: slash and colon become the bytes 2 and 3.
    EXPECT_NE(listing.find("F Drawings/Gate\x02"
                           "A\x03"
                           "1 "),
              std::string::npos)
        << listing;
    const std::vector<BYTE> header = StreamBytes(Path("board.dsn"), "Header");
    // The size is asserted first because the next line reads the bytes as a zero-terminated
    // string, which also means that the signature has to be followed by a zero byte.
    ASSERT_GE(header.size(), 36u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(header.data())), kSignature);
}

TEST_F(StorageTest, ASaveWithoutChangesRewritesNoElementAndTheUnloadedOnesSurviveByteForByte) {
    SaveAndClose(MakeDesign(Path("board.dsn")));
    const std::string file = Path("board.dsn");
    // Both streams are read from the closed file before anything is loaded. Logic will be loaded
    // and written back, Frame will stay in the file, and both have to end up with these bytes.
    const std::vector<BYTE> list = StreamBytes(file, "NamedLists/Logic");
    const std::vector<BYTE> frame = StreamBytes(file, "GraphicContainers/Frame");
    CStatus status;
    CModelDocument* pOpened = Open(file, status);
    ASSERT_NE(pOpened, nullptr);
    // The drawing and the list (with the drawings it reaches) are loaded and saved unchanged,
    // the others stay in the file.
    ASSERT_NE(pOpened->LoadDrawing("Gate/A:1", status), nullptr);
    ASSERT_NE(pOpened->LoadNamedList("Logic", status), nullptr);
    const CNameRegistryEntry* const entries[] = {pOpened->GetDrawings()->Lookup("Gate/A:1"),
                                                 pOpened->GetNamedLists()->Lookup("Logic")};
    // The stamps are copied by value, as the entries are only pointed to and a save that rewrote
    // an element would change the times behind those pointers.
    const FILETIME stamps[] = {entries[0]->modified, entries[1]->modified};
    ASSERT_EQ(m_engine.SaveDocument(pOpened), 0);
    // The second save checks what the first one left behind: had it marked a loaded element as
    // changed, this one would rewrite the element and stamp it anew.
    ASSERT_EQ(m_engine.SaveDocument(pOpened), 0);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(entries[i]->modified.dwLowDateTime, stamps[i].dwLowDateTime) << i;
        EXPECT_EQ(entries[i]->modified.dwHighDateTime, stamps[i].dwHighDateTime) << i;
    }
    EXPECT_EQ(StreamBytes(file, "NamedLists/Logic"), list);
    EXPECT_EQ(StreamBytes(file, "GraphicContainers/Frame"), frame);
    EXPECT_EQ(StreamBytes(BackupPath(file.c_str()).GetString(), "NamedLists/Logic"), list);
    CModelDocument* pAgain = Reopen(pOpened);
    ASSERT_NE(pAgain, nullptr);
    // Equal bytes show that Frame was carried over; loading it shows that it can also still be
    // reached through the registry of the saved file.
    EXPECT_NE(pAgain->LoadGraphicContainer("Frame", status), nullptr);
}

TEST_F(StorageTest, AChangedElementIsRewrittenAndAnUncommittedOneKeepsTheDocumentModified) {
    CModelDocument* pDocument = MakeDesign(Path("board.dsn"));
    ASSERT_EQ(m_engine.SaveDocument(pDocument), 0);
    CStatus status;
    auto* pDrawing = static_cast<CDrawing*>(pDocument->LoadDrawing("Gate/A:1", status));
    pDrawing->AddSignal(status, "EN", 1, 0, 10, 10, 10, 1, -1);
    // The order of change and touch matters: the touch commits the signal just added, so this is
    // the one change of the three that the save may write.
    pDocument->TouchElement(status, pDrawing);
    auto* pFrame = static_cast<CGraphicContainer*>(pDocument->LoadGraphicContainer("Frame", status));
    pFrame->SetColour(status, 7);
    pFrame->NotifyChanged(status); // changed, never committed
    // Draft is created and never touched, so it exists in the document alone.
    ASSERT_NE(pDocument->CreateDrawing(status, WD_KIND_DRAWING34, "Draft"), nullptr);
    ASSERT_EQ(m_engine.SaveDocument(pDocument), 0);
    // The save succeeds and yet the document stays modified, because the frame's colour and Draft
    // are still pending. Clearing the flag here would let the user close the design without
    // knowing that they were not written.
    EXPECT_TRUE(pDocument->IsModified());
    // The entry keeps its changed mark through the save, so the pending colour is still known as
    // unsaved.
    EXPECT_EQ(pDocument->GetGraphicContainers()->Lookup("Frame")->changed, 1);
    // The drawing never committed is neither in the file nor in its kind list.
    EXPECT_EQ(ElementNames(Path("board.dsn"), "Drawings").size(), 2u);
    const std::vector<BYTE> kinds = StreamBytes(Path("board.dsn"), "Drawings/\x05Kinds");
    // The string is built from the iterator range, not from a pointer, so that zero bytes in the
    // stream do not end it and the search covers the whole list.
    EXPECT_EQ(std::string(kinds.begin(), kinds.end()).find("Draft"), std::string::npos);
    CModelDocument* pOpened = Reopen(pDocument);
    auto* pRead = static_cast<CDrawing*>(pOpened->LoadDrawing("Gate/A:1", status));
    ASSERT_NE(pRead, nullptr);
    // The slots include the committed EN, while the colour 7 must be missing: the file still holds
    // the frame as it was before the uncommitted change.
    EXPECT_EQ(pRead->GetSlotCount(), 3);
    EXPECT_NE(static_cast<CGraphicContainer*>(pOpened->LoadGraphicContainer("Frame", status))->GetColour(),
              7);
}

TEST_F(StorageTest, ADeletedElementLeavesTheFileAndItsKindList) {
    CModelDocument* pDocument = MakeDesign(Path("board.dsn"));
    ASSERT_EQ(m_engine.SaveDocument(pDocument), 0);
    CStatus status;
    // The removal takes the object, not the name, so the drawing is loaded first.
    pDocument->RemoveDrawingEntry(status, pDocument->LoadDrawing("Gate/A:1", status));
    ASSERT_EQ(m_engine.SaveDocument(pDocument), 0);
    EXPECT_EQ(pDocument->GetDrawings()->Lookup("Gate/A:1"), nullptr);
    // The storage stays in the file with its kind list as the one stream left in it. Because this
    // line proves that the stream exists, the empty result on the next one means a list without
    // entries, not a missing stream.
    EXPECT_EQ(ElementNames(Path("board.dsn"), "Drawings"), std::vector<std::string>{"\x05Kinds"});
    EXPECT_TRUE(StreamBytes(Path("board.dsn"), "Drawings/\x05Kinds").empty());
    CModelDocument* pOpened = Reopen(pDocument);
    EXPECT_EQ(pOpened->GetDrawings()->GetCount(), 0);
    // One made and deleted between two saves was never in the file: the save has nothing to take.
    CModelObject* pDraft = pOpened->CreateDrawing(status, WD_KIND_DRAWING34, "Draft");
    ASSERT_NE(pDraft, nullptr);
    // The touch makes Draft an element that the next save would write, and the removal then leaves
    // a deleted name that has no stream in the file. The save has to accept that and return 0.
    pOpened->TouchElement(status, pDraft);
    pOpened->RemoveDrawingEntry(status, pDraft);
    EXPECT_EQ(m_engine.SaveDocument(pOpened), 0);
    EXPECT_EQ(ElementNames(Path("board.dsn"), "Drawings"), std::vector<std::string>{"\x05Kinds"});
}

TEST_F(StorageTest, TheFirstSaveMakesNoBackupAndTheSecondKeepsTheFirstFile) {
    CModelDocument* pDocument = MakeDesign(Path("board.dsn"));
    ASSERT_EQ(m_engine.SaveDocument(pDocument), 0);
    EXPECT_FALSE(fs::exists(Path("board.bak")));
    EXPECT_FALSE(fs::exists(Path("board.tmp")));
    // The bytes are read now because the next save puts another file at this path.
    const std::vector<BYTE> first = FileBytes(Path("board.dsn"));
    CStatus status;
    // The touch gives the second save something to write.
    pDocument->TouchElement(status, pDocument->LoadDrawing("Gate/A:1", status));
    ASSERT_EQ(m_engine.SaveDocument(pDocument), 0);
    // The backup is the earlier file byte for byte, not a new file with the same objects.
    EXPECT_EQ(FileBytes(Path("board.bak")), first);
    EXPECT_FALSE(fs::exists(Path("board.tmp")));
    // Neither of the names used in passing, the .tmp and the .bak~, may remain once the save has
    // returned.
    EXPECT_FALSE(fs::exists(Path("board.bak~")));
}

TEST_F(StorageTest, SaveAsWritesTheNewPathAndLeavesNothingUnderTheFreshName) {
    CModelDocument* pDocument = MakeDesign(Path("board.dsn"));
    ASSERT_EQ(m_engine.SaveDocument(pDocument), 0);
    // The document moves to the new path with the save, and board.dsn stays where it is.
    ASSERT_EQ(m_engine.SaveDocumentAs(pDocument, Path("copy.dsn").c_str(), FALSE), 0);
    EXPECT_EQ(pDocument->GetPathName(), Path("copy.dsn").c_str());
    std::vector<std::string> files;
    // The whole folder is listed instead of a few expected names, so a leftover under any name
    // fails the test.
    for (const auto& entry : fs::directory_iterator(m_dir))
        files.push_back(entry.path().filename().string());
    // A directory iterator gives its entries in no particular order, so they are sorted before the
    // comparison with a fixed list.
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"board.dsn", "copy.dsn"}));
    const auto before = Records(pDocument);
    ExpectSameRecords(Records(Reopen(pDocument)), before);
}

TEST_F(StorageTest, TheHeaderTablesComeBack) {
    CModelDocument* pDocument = MakeDesign(Path("board.dsn"));
    CStatus status;
    // Text slots are counted from 1 up to and including WD_TEXT_SLOTS. Each gets its own text, so
    // two slots that changed places would be noticed.
    for (int nSlot = 1; nSlot <= WD_TEXT_SLOTS; ++nSlot)
        pDocument->SetTextSlot(status, nSlot, ("text " + std::to_string(nSlot)).c_str());
    LOGFONT font{};
    font.lfHeight = -12;
    font.lfWeight = 700;
    font.lfItalic = 1;
    std::strcpy(font.lfFaceName, "DejaVu Sans");
    pDocument->SetFontSlot(status, 16, font);
    // Only the height differs between the two fonts, so they must be kept apart on that field
    // alone. The slots are set out of order, 16 before 3, to show that a slot finds its font by
    // reference and not by position.
    font.lfHeight = -9;
    pDocument->SetFontSlot(status, 3, font);
    pDocument->SetOptionA(status, TRUE);
    pDocument->SetOptionB(status, FALSE);
    // GetPageDefaults returns a reference, so these assignments change the document's own record.
    pDocument->GetPageDefaults(status).width = 16500;
    pDocument->GetPageDefaults(status).zoneRows = 4;
    pDocument->AddNamedString(status, pDocument->LoadNamedList("Logic", status), "GATES");
    // Each generated name moves the counter on by one, and the two made here are the 2 expected
    // after reopening. A counter that started again could give out a name already in use.
    pDocument->MakeGeneratedName();
    pDocument->MakeGeneratedName();
    pDocument->SetCreatedTime(CTime(1700000000));
    // The page record and the atom count are copied out before the reopening, so that the checks
    // below do not depend on pDocument any more.
    const PageRecord page = pDocument->GetPageDefaults(status);
    const int nAtoms = pDocument->GetAtomCount();
    SaveOnly(pDocument);
    CModelDocument* pOpened = Reopen(pDocument);
    ASSERT_NE(pOpened, nullptr);
    for (int nSlot = 1; nSlot <= WD_TEXT_SLOTS; ++nSlot)
        EXPECT_EQ(pOpened->GetTextSlot(nSlot, status), ("text " + std::to_string(nSlot)).c_str()) << nSlot;
    // Three fonts are the two set above and one that the document has without them, which slot 0,
    // never set here, refers to.
    ASSERT_EQ(pOpened->GetFontCount(), 3);
    EXPECT_EQ(pOpened->GetFont(pOpened->GetFontSlot(16))->lfHeight, -12);
    EXPECT_EQ(pOpened->GetFont(pOpened->GetFontSlot(3))->lfHeight, -9);
    EXPECT_STREQ(pOpened->GetFont(pOpened->GetFontSlot(3))->lfFaceName, "DejaVu Sans");
    EXPECT_EQ(pOpened->GetFont(pOpened->GetFontSlot(3))->lfItalic, 1);
    EXPECT_EQ(pOpened->GetFontSlot(0), 0);
    EXPECT_TRUE(pOpened->GetOptionA());
    EXPECT_FALSE(pOpened->GetOptionB());
    EXPECT_EQ(pOpened->GetPageDefaults(status), page);
    ASSERT_NE(pOpened->FindMemberOwner("GATES"), nullptr);
    EXPECT_EQ(*pOpened->FindMemberOwner("GATES"), "Logic");
    EXPECT_EQ(pOpened->GetNameCounter(), 2);
    EXPECT_EQ(pOpened->GetCreatedTime().GetTime(), 1700000000);
    EXPECT_EQ(pOpened->GetAtomCount(), nAtoms);
}

// A face name that fills its field in the file, with no zero byte, is cut to the field less its
// last byte.
TEST_F(StorageTest, AFaceNameThatFillsItsFieldIsCut) {
    CModelDocument* pDocument = MakeDesign(Path("board.dsn"));
    LOGFONT font{};
    std::strcpy(font.lfFaceName, "DejaVu Sans");
    CStatus status;
    // The face name is stored first as ordinary text, which gives the search below something to
    // find in the header.
    pDocument->SetFontSlot(status, 3, font);
    SaveAndClose(pDocument);
    std::vector<BYTE> header = StreamBytes(Path("board.dsn"), "Header");
    const std::string face(font.lfFaceName);
    const auto at = std::search(header.begin(), header.end(), face.begin(), face.end());
    ASSERT_NE(at, header.end());
    // The fill covers LF_FACESIZE bytes from the start of the name, the terminator and the rest of
    // the field included, so no zero byte is left inside it. The length of the stream does not
    // change.
    std::fill_n(at, LF_FACESIZE, 'W');
    ReplaceStream(Path("board.dsn"), "Header", header);
    CModelDocument* pOpened = Open(Path("board.dsn"), status);
    ASSERT_NE(pOpened, nullptr) << std::hex << status.GetCode();
    // With LF_FACESIZE at 32, as in the Windows headers, the 32 letters in the file come back as
    // 31, and the last place in the array holds the terminator.
    EXPECT_EQ(std::string(pOpened->GetFont(pOpened->GetFontSlot(3))->lfFaceName),
              std::string(LF_FACESIZE - 1, 'W'));
}

// A member name stands for its list even when the header's member table names the list in
// another case than its registry (a file written elsewhere).
// A list entry stored without values comes back with one empty value per signal slot of its
// item's drawings (the most any of them has), quietly; an entry with values keeps them.
TEST_F(StorageTest, AListEntryStoredWithoutValuesComesBackWithOnePerSlot) {
    CModelDocument* pDocument = MakeDesign(Path("board.dsn"));
    CStatus status;
    auto* pList = static_cast<CNamedList*>(pDocument->LoadNamedList("Logic", status));
    ASSERT_NE(pList, nullptr);
    // The new entry goes to index 1, behind the one at index 0 that already has a value, and is
    // given no values of its own, so the file stores it without any.
    ASSERT_NE(pList->InsertEntry("U2", 1, pDocument->FindStringListItem("NAND", status), status), nullptr);
    pDocument->TouchNamedListTree(status, pList);
    SaveAndClose(pDocument);
    CModelDocument* pOpened = Open(Path("board.dsn"), status);
    ASSERT_NE(pOpened, nullptr) << std::hex << status.GetCode();
    auto* pRead = static_cast<CNamedList*>(pOpened->LoadNamedList("Logic", status));
    ASSERT_NE(pRead, nullptr) << std::hex << status.GetCode();
    // The expected number is worked out from the drawings as the load gave them: the largest slot
    // count among the two drawings of NAND.
    int nSlots = 0;
    for (const char* pszDrawing : {"NAND-A", "NAND-B"})
        nSlots = std::max(
            nSlots,
            static_cast<CTitledDrawing*>(pOpened->FindTitledDrawing(pszDrawing, status))->GetSlotCount());
    // Pinning the number to 1 keeps the next check from passing with zero values on both sides.
    ASSERT_EQ(nSlots, 1);
    EXPECT_EQ(pRead->GetItem(1, status)->CountValues(status), nSlots);
    // The first entry keeps its one value, 74HC00: the filling neither replaces nor extends what
    // was stored.
    EXPECT_EQ(pRead->GetItem(0, status)->GetValueAt(0, status), "74HC00");
    EXPECT_EQ(pRead->GetItem(0, status)->CountValues(status), 1);
    // The empty values are added by the load and are not a change by the user, so the document
    // must not ask to be saved because of them.
    EXPECT_FALSE(pOpened->IsModified());
}

TEST_F(StorageTest, AMemberNameFindsItsListWhateverCaseTheHeaderNamesItIn) {
    CModelDocument* pDocument = MakeDesign(Path("board.dsn"));
    CStatus status;
    // GATES becomes a member name of Logic, which puts the list's name into the header's member
    // table.
    pDocument->AddNamedString(status, pDocument->LoadNamedList("Logic", status), "GATES");
    ASSERT_EQ(status.GetCode(), 0u);
    SaveAndClose(pDocument);
    std::vector<BYTE> header = StreamBytes(Path("board.dsn"), "Header");
    const std::string owner("Logic");
    auto it = std::search(header.begin(), header.end(), owner.begin(), owner.end());
    ASSERT_NE(it, header.end());
    // The name has to occur once only. With a second occurrence, the bytes changed below might
    // belong to something other than the member table.
    EXPECT_EQ(std::search(it + 1, header.end(), owner.begin(), owner.end()), header.end()) << "named once";
    // LOGIC has the same five bytes in length, so it is written in place and nothing else in the
    // header has to move.
    std::copy_n("LOGIC", owner.size(), it);
    ReplaceStream(Path("board.dsn"), "Header", header);
    CModelDocument* pOpened = Open(Path("board.dsn"), status);
    ASSERT_NE(pOpened, nullptr) << std::hex << status.GetCode();
    ASSERT_NE(pOpened->FindMemberOwner("GATES"), nullptr);
    // The owner is returned in the spelling of the file; the load does not adapt it to the
    // registry.
    EXPECT_EQ(*pOpened->FindMemberOwner("GATES"), "LOGIC");
    // GATES is no list name, so the load takes two steps: the member table leads from GATES to
    // LOGIC, and the registry, ignoring case, from LOGIC to the entry Logic, which receives the
    // object.
    CModelObject* pList =
        CDesignFileStorage::Instance().LoadElement(*pOpened, WD_KIND_NAMED_LIST, "GATES", status);
    ASSERT_NE(pList, nullptr) << std::hex << status.GetCode();
    EXPECT_EQ(pOpened->GetNamedLists()->Lookup("Logic")->object, pList);
}

TEST_F(StorageTest, ATouchedTitledDrawingRewritesTheLoadedListsThatReachIt) {
    CModelDocument* pDocument = MakeDesign(Path("board.dsn"));
    CStatus status;
    // A second list over the same item, and a third over an item of its own.
    auto* pItem = static_cast<CStringListItem*>(pDocument->FindStringListItem("NAND", status));
    auto* pOther = static_cast<CNamedList*>(pDocument->CreateNamedList(status, "Other"));
    pOther->InsertEntry("U2", 0, pItem, status);
    pDocument->TouchNamedListTree(status, pOther);
    auto* pLoneItem = static_cast<CStringListItem*>(pDocument->CreateStringListItem(status, "LONE"));
    auto* pLone = static_cast<CNamedList*>(pDocument->CreateNamedList(status, "Lone"));
    pLone->InsertEntry("U3", 0, pLoneItem, status);
    pDocument->TouchNamedListTree(status, pLone);
    SaveAndClose(pDocument);

    CModelDocument* pOpened = Open(Path("board.dsn"), status);
    // All three lists are loaded before the change, since it is the loaded ones that the save
    // rewrites. Lone shares nothing with the other two and shows that the rewriting stops at the
    // lists concerned.
    for (const char* pszList : {"Logic", "Other", "Lone"})
        ASSERT_NE(pOpened->LoadNamedList(pszList, status), nullptr) << pszList;
    const std::vector<BYTE> lone = StreamBytes(Path("board.dsn"), "NamedLists/Lone");
    auto* pDrawing = static_cast<CTitledDrawing*>(pOpened->FindTitledDrawing("NAND-A", status));
    ASSERT_NE(pDrawing, nullptr);
    pDrawing->AddSignal(status, "B", 1, 0, 10, 10, 10, 1, -1);
    // Only the drawing is touched. The save has to find by itself that Logic and Other reach it
    // through the item NAND.
    pOpened->TouchElement(status, pDrawing);
    SaveOnly(pOpened);
    // The save clears the marks on the list and on the drawing alike; one left set would have the
    // next save write the element again.
    EXPECT_EQ(pOpened->GetNamedLists()->Lookup("Logic")->touched, 0);
    EXPECT_EQ(pOpened->GetTitledDrawings()->Lookup("NAND-A")->touched, 0);
    EXPECT_EQ(StreamBytes(Path("board.dsn"), "NamedLists/Lone"), lone);
    m_engine.CloseDocument(pOpened);
    // Either list brings the changed drawing.
    for (const char* pszList : {"Logic", "Other"}) {
        // A fresh document for each list is needed because titled drawings come with their list:
        // in a shared one, the second check could be answered by the drawing that the first list
        // brought. A list left unwritten would bring it with 1 slot instead of 2.
        CModelDocument* pAgain = Open(Path("board.dsn"), status);
        ASSERT_NE(pAgain->LoadNamedList(pszList, status), nullptr) << pszList;
        EXPECT_EQ(static_cast<CTitledDrawing*>(pAgain->FindTitledDrawing("NAND-A", status))->GetSlotCount(),
                  2)
            << pszList;
        m_engine.CloseDocument(pAgain);
    }
}

// How many of the process's descriptors are open on the path's file.
int OpenDescriptors(const std::string& path) {
    // The links under /proc/self/fd hold resolved paths, so the path asked about is resolved as
    // well. canonical throws when the file does not exist.
    const fs::path wanted = fs::canonical(path);
    int nCount = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator("/proc/self/fd")) {
        std::error_code error;
        // A link that cannot be read gives an empty path and is not counted, for instance a
        // descriptor closed since the listing. Linux appends " (deleted)" to the target of a file
        // that was replaced or removed, so a descriptor on such a file does not count either.
        if (fs::read_symlink(entry.path(), error) == wanted)
            ++nCount;
    }
    return nCount;
}

// An open design keeps its file open for its loads, with no lock between them; the file goes
// with the design, and one renamed over the path between two loads is the one read.
TEST_F(StorageTest, AnOpenDesignLoadsThroughTheFileItKeepsOpenUntilItCloses) {
    const std::string path = Path("board.dsn"), other = Path("other.dsn");
    SaveAndClose(MakeDesign(path));
    CStatus status;
    CModelDocument* pOpened = Open(path, status);
    ASSERT_NE(pOpened, nullptr);
    ASSERT_NE(pOpened->LoadNamedList("Logic", status), nullptr);
    EXPECT_EQ(OpenDescriptors(path), 1);
    IStorage* pWriter = nullptr;
    // An exclusive open for writing succeeds although the design keeps a descriptor on the file,
    // which shows that no share lock is left after the load.
    ASSERT_EQ(
        StgOpenStorage(path.c_str(), nullptr, STGM_READWRITE | STGM_SHARE_EXCLUSIVE, nullptr, 0, &pWriter),
        S_OK);
    // The writer is released at once, as its exclusive hold would refuse the loads that follow.
    pWriter->Release();

    fs::copy_file(path, other);
    // The copy loses the drawing, so that the result of the next load tells which of the two files
    // was read. The name is escaped as in the file, since a plain slash would be taken as a path
    // separator.
    RemoveElement(other, std::string(kDrawingStorage) + "/" + EscapeElementName("Gate/A:1").GetString());
    // The rename replaces the path in one step, while the old file lives on behind the descriptor
    // that is still open on it.
    ASSERT_EQ(std::rename(other.c_str(), path.c_str()), 0);
    // The old file still holds the drawing, so a null result with a failure status means that the
    // load noticed the replacement and read the new one.
    EXPECT_EQ(pOpened->LoadDrawing("Gate/A:1", status), nullptr);
    EXPECT_TRUE(status.IsFailure());
    // One descriptor on the path now means one on the new file, as a descriptor on the replaced
    // file would not be counted.
    EXPECT_EQ(OpenDescriptors(path), 1);
    m_engine.CloseDocument(pOpened);
    EXPECT_EQ(OpenDescriptors(path), 0);
}

// The loads of one pass of the model share one open of the file, which holds its share locks from
// the pass's first load to its end: a writer is refused between the pass's loads and admitted
// once it ends. A load inside another load of the pass opens the file by itself, so that both can
// open one collection's storage.
TEST_F(StorageTest, ALoadPassHoldsTheFileWithItsLocksFromItsFirstLoadToItsEnd) {
    const std::string path = Path("board.dsn");
    SaveAndClose(MakeDesign(path));
    CStatus status;
    CModelDocument* pOpened = Open(path, status);
    ASSERT_NE(pOpened, nullptr);
    // The probe asks for the strictest access and gives it back before returning, so a probe that
    // succeeds does not disturb the loads after it.
    const auto openForWriting = [&] {
        IStorage* pWriter = nullptr;
        const HRESULT hr = StgOpenStorage(path.c_str(), nullptr, STGM_READWRITE | STGM_SHARE_EXCLUSIVE,
                                          nullptr, 0, &pWriter);
        if (pWriter != nullptr)
            pWriter->Release();
        return hr;
    };
    {
        CModelDocument::CLoadPass pass(*pOpened);
        // Starting a pass opens nothing by itself; the locks come with its first load, and the
        // same probe is refused after that.
        EXPECT_EQ(openForWriting(), S_OK);
        ASSERT_NE(pOpened->LoadDrawing("Gate/A:1", status), nullptr);
        EXPECT_EQ(openForWriting(), STG_E_SHAREVIOLATION);
        {
            // A pass started within another one must not end it: the writer is still refused after
            // this block, when only the outer pass is left.
            CModelDocument::CLoadPass inner(*pOpened);
            wd_storage::CRef<IStorage> outer, nested, outerDrawings, nestedDrawings;
            // Holding this reference while asking for the next one stands for a load that starts
            // inside another load.
            ASSERT_EQ(wd_storage::OpenDesignFileForLoad(*pOpened, outer), S_OK);
            ASSERT_EQ(wd_storage::OpenDesignFileForLoad(*pOpened, nested), S_OK);
            EXPECT_NE(outer.Get(), nested.Get());
            constexpr DWORD kMode = STGM_READ | STGM_SHARE_EXCLUSIVE;
            // A sub-storage opened with exclusive sharing cannot be opened a second time through
            // the same parent. Both opens succeed here only because the two references are
            // separate opens of the file.
            EXPECT_EQ(wd_storage::OpenSubStorage(outer.Get(), kDrawingStorage, kMode, outerDrawings), S_OK);
            EXPECT_EQ(wd_storage::OpenSubStorage(nested.Get(), kDrawingStorage, kMode, nestedDrawings), S_OK);
        }
        EXPECT_EQ(openForWriting(), STG_E_SHAREVIOLATION);
        ASSERT_NE(pOpened->LoadGraphicContainer("Frame", status), nullptr);
        // The nested open has gone with its references, and the pass is back to the single
        // descriptor that its loads share.
        EXPECT_EQ(OpenDescriptors(path), 1);
    }
    EXPECT_EQ(openForWriting(), S_OK);
    // The model's pass over every element lets the file go when it returns.
    EXPECT_EQ(m_engine.MarkAllChanged(pOpened).GetCode(), 0u);
    EXPECT_EQ(openForWriting(), S_OK);
    m_engine.CloseDocument(pOpened);
}

TEST_F(StorageTest, SaveAsOverAnExistingFileKeepsNoBackupOfIt) {
    CModelDocument* pDocument = MakeDesign(Path("board.dsn"));
    SaveOnly(pDocument);
    // The three bytes are no compound file, so the save has to replace the target without being
    // able to open it as a design.
    WriteFile(Path("other.dsn"), {'o', 'l', 'd'});
    ASSERT_EQ(CDesignFileStorage::Instance().SaveAs(*pDocument, Path("other.dsn").c_str()), 0);
    EXPECT_EQ(pDocument->GetPathName(), Path("other.dsn").c_str()) << "the document is the new file's";
    // A backup is kept of the design's own earlier file, not of another file that a save under a
    // new name replaces.
    EXPECT_FALSE(fs::exists(Path("other.bak")));
    EXPECT_FALSE(fs::exists(Path("other.tmp")));
    EXPECT_NE(Dump(Path("other.dsn")).find("TREE OK"), std::string::npos);
}

} // namespace
