// The project document in the running editor, on generated design files of both families: the
// open by file type into its template's two-pane frame, the tree's lines, a sheet opened from
// its line (registered once, counted once), saving and a second run reading the design back;
// the files it refuses and the messages it shows for them; a failed Save As that keeps the file
// it was aimed at; and the transfer records and names of pasted objects.
#include "app/child_frames.h"
#include "app/main_frame.h"
#include "dbcore/document/alt_format_document.h"
#include "dbcore/document/name_registry.h"
#include "dbcore/model_engine.h"
#include "dialogs/design_names.h"
#include "documents/design/design_doc.h"
#include "documents/design/design_doc_template.h"
#include "documents/design/design_file_open.h"
#include "documents/sheet/sheet_doc.h"
#include "documents/tree/design_tree_view.h"
#include "documents/tree/tree_node.h"
#include "elements/pages/drawing_page.h"
#include "elements/wires/polyline_element.h"
#include "exchange/file_type.h"
#include "foundation/error_report.h"
#include "platform/afx/core/afx_res.h"
#include "platform/afx/files/mem_file.h"
#include "platform/afx/views/view.h"
#include "platform/ole/storage.h"
#include "platform/win/dialogs/message_box.h"
#include "storage/design_file_layout.h"
#include "storage/stored_item_container.h"
#include "tests/app/editor_fixture.h"
#include "tests/documents/converter_files.h"
#include "tests/generator/project_generator.h"

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace wd::test {
namespace {

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteAll(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// The texts of the tree's lines, indented by level.
std::vector<std::string> TreeTexts(CDesignDoc* pProject) {
    std::vector<std::string> texts;
    for (int i = 0; i < pProject->GetCount(); ++i) {
        CTreeNode* pNode = pProject->GetNode(i);
        texts.push_back(std::string(static_cast<size_t>(pNode->GetLevel()) * 2, ' ') +
                        static_cast<LPCSTR>(pNode->GetText()));
    }
    return texts;
}

int LineOf(CDesignDoc* pProject, const std::string& text) {
    for (int i = 0; i < pProject->GetCount(); ++i)
        if (pProject->GetNode(i)->GetText() == text.c_str())
            return i;
    return -1;
}

class ProjectDocTest : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        m_bBoxes = g_messageBoxesOn;
        g_messageBoxesOn = TRUE;
    }
    void TearDown() override {
        EditorTest::TearDown();
        g_messageBoxesOn = m_bBoxes;
    }

    std::string MakeFile(const std::string& name, bool bSecondFormat) {
        const std::string path = TempPath(name);
        CModelEngine engine;
        wd_gen::CProjectShape shape;
        shape.bSecondFormat = bSecondFormat;
        EXPECT_FALSE(wd_gen::WriteProjectFile(engine, path.c_str(), shape).IsFailure());
        return path;
    }

    CDesignDoc* Open(const std::string& path) {
        return dynamic_cast<CDesignDoc*>(m_app->OpenDocumentFile(path.c_str()));
    }

    static UINT TemplateId(CDocument* pDocument) {
        for (UINT nId : {4008u, 4010u})
            if (pDocument->GetDocTemplate() == LookupTemplateById(nId))
                return nId;
        return 0;
    }

    static CFrameWnd* FrameOf(CDocument* pDocument) {
        POSITION position = pDocument->GetFirstViewPosition();
        return position != nullptr ? pDocument->GetNextView(position)->GetParentFrame() : nullptr;
    }

    BOOL m_bBoxes = TRUE;
};

TEST_F(ProjectDocTest, ATypeTwoFileOpensInItsTwoPaneFrameAndASheetOpensOnceFromItsLine) {
    const std::string path = MakeFile("design.wdp", true);
    ASSERT_TRUE(Start());
    CDesignDoc* pProject = Open(path);
    ASSERT_NE(pProject, nullptr);
    EXPECT_EQ(TemplateId(pProject), 4008u);
    EXPECT_NE(pProject->GetAltDocument(), nullptr);
    EXPECT_EQ(pProject->GetModelDoc(), nullptr);
    EXPECT_FALSE(pProject->IsModified());
    EXPECT_EQ(pProject->GetOpenedPath(), path.c_str());
    // A project's file goes on the recent files list.
    ASSERT_NE(m_app->m_pRecentFileList, nullptr);
    ASSERT_GE(m_app->m_pRecentFileList->GetCount(), 1);
    EXPECT_NE((*m_app->m_pRecentFileList)[0].Find("design.wdp"), -1);

    auto* pFrame = dynamic_cast<CTwoPaneFrame*>(FrameOf(pProject));
    ASSERT_NE(pFrame, nullptr);
    EXPECT_NE(dynamic_cast<CDesignTreeView*>(pFrame->GetTreePane()), nullptr);
    EXPECT_EQ(pFrame->GetProjectDocument(), pProject);

    // The own container first, the library root last.
    const std::vector<std::string> texts = TreeTexts(pProject);
    ASSERT_GE(texts.size(), 3u);
    const int nCore = LineOf(pProject, "CORE");
    const int nIo = LineOf(pProject, "IO");
    ASSERT_GE(nCore, 0);
    ASSERT_GT(nIo, nCore);
    EXPECT_TRUE(pProject->GetNode(pProject->GetCount() - 1)->IsLibraryRoot());

    // Opening the project's file again brings the same project back.
    EXPECT_EQ(Open(path), pProject);

    pProject->ExpandLine(pProject->GetNode(nCore), nCore, nullptr);
    const int nSheet = LineOf(pProject, "CORE_S1");
    ASSERT_GT(nSheet, nCore);
    pProject->ActivateLine(0, nSheet, 0);
    ASSERT_EQ(pProject->GetSheetDocumentCount(), 1);
    auto* pSheet = dynamic_cast<CSheetDoc*>(pProject->GetSheetDocument(0));
    ASSERT_NE(pSheet, nullptr);
    EXPECT_EQ(pSheet->GetDocTemplate(), LookupTemplateById(4003));
    EXPECT_EQ(pSheet->GetDesignDocument(), pProject);
    CModelObject* pPage = pSheet->GetPage();
    EXPECT_EQ(pProject->GetUseCount(pPage), 1);
    EXPECT_TRUE(pProject->IsLineInUse(nSheet));
    EXPECT_TRUE(pProject->IsObjectInUse(pPage));

    // The same sheet again: the same document, the count stays.
    pProject->ActivateLine(0, nSheet, 0);
    EXPECT_EQ(pProject->GetSheetDocumentCount(), 1);
    EXPECT_EQ(pProject->GetUseCount(pPage), 1);

    // The sheet's view, once active, shows the status bar in three panes.
    auto* pMain = dynamic_cast<CMainFrameEx*>(MainFrame());
    ASSERT_NE(pMain, nullptr);
    FrameOf(pSheet)->ActivateFrame(-1);
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
        ::DispatchMessageA(&msg);
    EXPECT_EQ(pMain->GetStatusLayout(), 3);

    // A change that rebuilds the tree leaves the open sheet open.
    for (int nKind : {14, 15, 17}) {
        pProject->AfterDesignChange(nKind, nullptr);
        EXPECT_EQ(pProject->GetSheetDocumentCount(), 1) << nKind;
    }

    // A page noted as changed makes its container one the next save writes.
    CNameRegistryEntry* pCoreEntry = pProject->GetAltDocument()->GetItemContainers()->Lookup("CORE");
    ASSERT_NE(pCoreEntry, nullptr);
    ASSERT_EQ(pCoreEntry->touched, 0);
    pProject->NoteObjectChanged(pPage);
    EXPECT_EQ(pCoreEntry->touched, 1);
    EXPECT_TRUE(pProject->IsModified());

    // Closing the sheet takes it off the registry and lowers the count.
    pSheet->OnCloseDocument();
    EXPECT_EQ(pProject->GetSheetDocumentCount(), 0);
    EXPECT_EQ(pProject->GetUseCount(pPage), 0);
    EXPECT_EQ(WdDescribeUnexpectedMessageBoxes(), "");
}

TEST_F(ProjectDocTest, ASavedDesignReadsBackTheSameTreeAndSheetInASecondRun) {
    const std::string path = MakeFile("design.wdp", true);
    std::vector<std::string> before;
    {
        ASSERT_TRUE(Start());
        CDesignDoc* pProject = Open(path);
        ASSERT_NE(pProject, nullptr);
        pProject->SetModifiedFlag(TRUE);
        EXPECT_TRUE(pProject->SaveDesign(path.c_str(), TRUE, 0, 1));
        EXPECT_FALSE(pProject->IsModified());
        before = TreeTexts(pProject);
        Stop();
    }
    ASSERT_TRUE(Start());
    CDesignDoc* pProject = Open(path);
    ASSERT_NE(pProject, nullptr);
    EXPECT_EQ(TreeTexts(pProject), before);
    const int nIo = LineOf(pProject, "IO");
    ASSERT_GE(nIo, 0);
    pProject->ExpandLine(pProject->GetNode(nIo), nIo, nullptr);
    const int nSheet = LineOf(pProject, "IO_S2");
    ASSERT_GT(nSheet, nIo);
    pProject->ActivateLine(0, nSheet, 0);
    ASSERT_EQ(pProject->GetSheetDocumentCount(), 1);
    auto* pSheet = dynamic_cast<CSheetDoc*>(pProject->GetSheetDocument(0));
    ASSERT_NE(pSheet, nullptr);
    EXPECT_EQ(pSheet->GetPage()->GetPageName(), "IO_S2");
    EXPECT_GT(pSheet->GetTypeList(kListInstance).GetCount(), 0) << "the placed part has its shape";
}

TEST_F(ProjectDocTest, ATypeEightFileOpensInTheSecondTemplateAsAModelDocument) {
    const std::string path = MakeFile("library.wdd", false);
    ASSERT_TRUE(Start());
    CDesignDoc* pProject = Open(path);
    ASSERT_NE(pProject, nullptr);
    EXPECT_EQ(TemplateId(pProject), 4010u);
    EXPECT_NE(pProject->GetModelDoc(), nullptr);
    EXPECT_EQ(pProject->GetAltDocument(), nullptr);
    EXPECT_GE(LineOf(pProject, "CORE"), 0);
    EXPECT_TRUE(CDesignDoc::IsModelDocumentInUse(pProject->GetModelDoc()));
    EXPECT_FALSE(CDesignDoc::IsModelDocumentInUse(nullptr));
    EXPECT_FALSE(pProject->IsDesignModified());
    EXPECT_NE(dynamic_cast<CTwoPaneFrame*>(FrameOf(pProject)), nullptr);

    // Its design's name joins the program-wide list once, also when it opens again.
    CStatus status;
    const CString name = pProject->GetModelDoc()->GetName(status);
    ASSERT_FALSE(name.IsEmpty());
    pProject->OnCloseDocument();
    ASSERT_NE(Open(path), nullptr);
    int nListed = 0;
    for (INT_PTR i = 0; i < GetDesignNames().GetSize(); ++i)
        nListed += GetDesignNames()[i].CompareNoCase(name) == 0 ? 1 : 0;
    EXPECT_EQ(nListed, 1);
}

TEST_F(ProjectDocTest, NoModelDocumentIsInUseBeforeTheProgramHasItsTemplates) {
    CModelEngine engine;
    CStatus status;
    CModelDocument* pDocument = engine.CreateModelDocument("", status);
    ASSERT_NE(pDocument, nullptr);
    EXPECT_FALSE(CDesignDoc::IsModelDocumentInUse(pDocument));
}

// A library's symbol line opens in the symbol window, its drawing line in the drawing window.
TEST_F(ProjectDocTest, ALibrarysSymbolAndDrawingLinesOpenEachInItsOwnWindow) {
    const std::string path = TempPath("parts.wdd");
    {
        CModelEngine engine;
        ASSERT_FALSE(wd_gen::WriteLibraryFile(engine, path.c_str()).IsFailure());
    }
    ASSERT_TRUE(Start());
    CDesignDoc* pLibrary = Open(path);
    ASSERT_NE(pLibrary, nullptr);
    const struct {
        const char* pszName;
        int nKind;
        UINT nTemplate;
    } cases[] = {{"RES", WD_KIND_NAMED_LIST, 4006}, {"GND", WD_KIND_DRAWING33, 4012}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszName);
        int nLine = -1;
        for (int i = 0; i < pLibrary->GetCount() && nLine < 0; ++i) {
            CModelObject* pObject = pLibrary->GetNode(i)->GetObject();
            CStatus status;
            if (pLibrary->GetNode(i)->GetText() == c.pszName && pObject != nullptr &&
                pObject->GetKind(status) == c.nKind)
                nLine = i;
        }
        ASSERT_GE(nLine, 0);
        pLibrary->ActivateLine(0, nLine, 0);
        ASSERT_EQ(pLibrary->GetSheetDocumentCount(), 1);
        auto* pDocument = dynamic_cast<CDocument*>(pLibrary->GetSheetDocument(0));
        ASSERT_NE(pDocument, nullptr);
        EXPECT_EQ(pDocument->GetDocTemplate(), LookupTemplateById(c.nTemplate));
        pDocument->OnCloseDocument();
    }
}

// A compound file whose design header names a version past this program's.
void WriteNewerDesignFile(const std::string& path) {
    IStorage* pStorage = nullptr;
    ASSERT_TRUE(SUCCEEDED(
        StgCreateDocfile(path.c_str(), STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, &pStorage)));
    std::u16string name;
    for (const char* p = wd_design_file::kHeaderStream; *p != '\0'; ++p)
        name.push_back(static_cast<char16_t>(*p));
    IStream* pStream = nullptr;
    ASSERT_TRUE(SUCCEEDED(pStorage->CreateStream(
        name.c_str(), STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, 0, &pStream)));
    std::string header(wd_design_file::kSignature, sizeof wd_design_file::kSignature);
    header += std::string("\x7f\x7f\x7f\x7f", 4);
    header.resize(80, '\0');
    ULONG nWritten = 0;
    pStream->Write(header.data(), static_cast<ULONG>(header.size()), &nWritten);
    pStream->Release();
    pStorage->Release();
}

void DamageStream(const std::string& path, const std::vector<std::string>& elements,
                  const std::function<void(std::string&)>& damage);

TEST_F(ProjectDocTest, RefusedFilesShowTheirOneMessageOrNone) {
    // A second-format design of a later version, made before the program's own engine starts.
    DamageStream(MakeFile("newer.wdp", true), {"DesignHeader"}, [](std::string& bytes) { bytes[33] = 0x7f; });
    ASSERT_TRUE(Start());
    struct Case {
        const char* pszName;
        std::string bytes; // empty: made otherwise
        const char* pszMessage;
    };
    std::string refusedRecord(8, '\0');
    refusedRecord += "Wiredraw exchange record";
    refusedRecord.resize(80, '\0');
    // An accepted record (area size and word C set) and a packed file: no reader gives them a
    // design yet, so they open nothing and say nothing.
    std::string acceptedRecord = refusedRecord;
    acceptedRecord[32] = 100;
    acceptedRecord[76] = 1;
    std::string packed = PackedFileSignature;
    packed.resize(80, '\0');
    const Case cases[] = {
        {"newer.wdd", "", "[Database]"},
        {"newer.wdp", "", "[Database]"},
        {"refused.wdp", refusedRecord, nullptr},
        {"record.wdp", acceptedRecord, nullptr},
        {"packed.wdp", packed, nullptr},
        {"unknown.wdp", "hello, not a design", "unknown.wdp could not be opened: it is not a design file."},
        {"old.wdd", std::string(Library16Signature) + std::string(80, '\0'), "old.wdd"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        const std::string path = TempPath(c.pszName);
        if (!c.bytes.empty())
            WriteAll(path, c.bytes);
        else if (!std::filesystem::exists(path)) // the second-format one is made above
            WriteNewerDesignFile(path);
        WdResetMessageBoxScript();
        if (c.pszMessage != nullptr)
            WdScriptMessageBoxAnswers({IDOK});
        // Through the project template, as the main frame's open of a design item does.
        EXPECT_EQ(LookupTemplateById(4008)->OpenDocumentFile(path.c_str(), TRUE), nullptr);
        const std::vector<WdShownMessageBox> boxes = WdShownMessageBoxes();
        if (c.pszMessage == nullptr) {
            EXPECT_TRUE(boxes.empty());
            continue;
        }
        ASSERT_EQ(boxes.size(), 1u);
        const std::string shown = boxes[0].caption + "\n" + boxes[0].text;
        if (std::string(c.pszMessage) == "[Database]") {
            CString text;
            text.LoadString(3220);
            const std::string message = static_cast<LPCSTR>(text.Mid(text.ReverseFind('\n') + 1));
            EXPECT_NE(shown.find(message), std::string::npos) << shown;
        } else {
            EXPECT_NE(shown.find(c.pszMessage), std::string::npos) << shown;
        }
    }
}

std::u16string Utf16(const std::string& text) {
    return std::u16string(text.begin(), text.end());
}

// Rewrites one stream of a compound file (its storages' names, then its own) with what damage
// makes of its bytes, leaving the file's structure sound.
void DamageStream(const std::string& path, const std::vector<std::string>& elements,
                  const std::function<void(std::string&)>& damage) {
    IStorage* pRoot = nullptr;
    ASSERT_EQ(
        StgOpenStorage(path.c_str(), nullptr, STGM_READWRITE | STGM_SHARE_EXCLUSIVE, nullptr, 0, &pRoot),
        S_OK);
    std::vector<IStorage*> storages{pRoot};
    for (size_t i = 0; i + 1 < elements.size(); ++i) {
        IStorage* pChild = nullptr;
        EXPECT_EQ(storages.back()->OpenStorage(Utf16(elements[i]).c_str(), nullptr,
                                               STGM_READWRITE | STGM_SHARE_EXCLUSIVE, nullptr, 0, &pChild),
                  S_OK)
            << elements[i];
        if (pChild == nullptr)
            break;
        storages.push_back(pChild);
    }
    IStream* pStream = nullptr;
    if (storages.size() == elements.size())
        storages.back()->OpenStream(Utf16(elements.back()).c_str(), nullptr,
                                    STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, &pStream);
    EXPECT_NE(pStream, nullptr) << elements.back();
    if (pStream != nullptr) {
        STATSTG stat{};
        pStream->Stat(&stat, STATFLAG_NONAME);
        std::string bytes(static_cast<size_t>(stat.cbSize.QuadPart), '\0');
        ULONG nDone = 0;
        pStream->Read(bytes.data(), static_cast<ULONG>(bytes.size()), &nDone);
        damage(bytes);
        LARGE_INTEGER start{};
        pStream->Seek(start, STREAM_SEEK_SET, nullptr);
        ULARGE_INTEGER size{};
        size.QuadPart = bytes.size();
        pStream->SetSize(size);
        pStream->Write(bytes.data(), static_cast<ULONG>(bytes.size()), &nDone);
        pStream->Release();
    }
    while (!storages.empty()) {
        storages.back()->Release();
        storages.pop_back();
    }
}

// What a message says after the file's name.
std::string Reason(UINT nId, const std::string& part = "") {
    CString text;
    AfxFormatString2(text, nId, "", part.c_str());
    return std::string(static_cast<LPCSTR>(text));
}

std::string DamagedStreamReason(const std::string& stream) {
    CString part;
    AfxFormatString1(part, 6631, stream.c_str());
    return Reason(6626, static_cast<LPCSTR>(part));
}

// Damage of the records inside a sound compound file.
const auto kTruncate = [](std::string& bytes) { bytes.resize(bytes.size() / 2); };
const auto kGarbage = [](std::string& bytes) { bytes.assign(bytes.size(), '\xff'); };

TEST_F(ProjectDocTest, AFileThatOpensAsNoDesignIsNamedWithTheReasonUnderTheProgramsCaption) {
    const std::string design = ReadAll(MakeFile("whole.wdp", true));
    const std::string library = ReadAll(MakeFile("whole.wdd", false));
    ASSERT_GT(design.size(), 4096u);
    struct Case {
        const char* pszName;
        std::string bytes;
        bool bWritten;
        std::string reason;
        // A stream of the good file written first damaged, with the damage.
        std::vector<std::string> stream = {};
        std::function<void(std::string&)> damage = {};
    };
    const Case cases[] = {
        {"missing.wdp", "", false, Reason(6622)},
        {"garbage.wdp", "hello, not a design at all", true, Reason(6625)},
        // The first half of a design: the directory at its end is gone.
        {"truncated.wdp", design.substr(0, design.size() / 2), true, Reason(6626, Reason(6629))},
        {"empty.wdp", "", true, Reason(6624)},
        {"header.wdp", design, true, DamagedStreamReason("DesignHeader"), {"DesignHeader"}, kTruncate},
        {"header.wdd", library, true, DamagedStreamReason("Header"), {"Header"}, kTruncate},
        // The item directories' counts read as -1.
        {"directory.wdp", design, true, DamagedStreamReason("ItemDirectory"), {"ItemDirectory"}, kGarbage},
        {"directory.wdd", library, true, DamagedStreamReason("ItemDirectory"), {"ItemDirectory"}, kGarbage},
    };
    ASSERT_TRUE(Start());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        const std::string path = TempPath(c.pszName);
        if (c.bWritten)
            WriteAll(path, c.bytes);
        if (c.damage)
            DamageStream(path, c.stream, c.damage);
        const auto expectOneBox = [&](const char* pszRoute) {
            const std::vector<WdShownMessageBox> boxes = WdShownMessageBoxes();
            ASSERT_EQ(boxes.size(), 1u) << pszRoute;
            EXPECT_EQ(boxes[0].caption, "Wiredraw") << pszRoute;
            EXPECT_EQ(boxes[0].text, path + c.reason) << pszRoute;
        };
        WdResetMessageBoxScript();
        WdScriptMessageBoxAnswers({IDOK});
        // The program's own open, as a file named on the command line.
        EXPECT_EQ(m_app->OpenDocumentFile(path.c_str()), nullptr);
        expectOneBox("command line");
        for (UINT nTemplate : {4008u, 4010u})
            EXPECT_EQ(GetFirstDocument(LookupTemplateById(nTemplate)), nullptr) << "no project stays";
        // The route of the dialogs that pick a design to read from, which take no file of the
        // hierarchical format.
        if (c.bWritten && c.bytes == design)
            continue;
        WdResetMessageBoxScript();
        WdScriptMessageBoxAnswers({IDOK});
        EXPECT_EQ(OpenDesignFile(path.c_str(), TRUE, nullptr), nullptr);
        expectOneBox("dialogs");
        EXPECT_TRUE(g_modelEngine->GetModelDocuments().IsEmpty()) << "no design stays";
    }
    EXPECT_EQ(WdDescribeUnexpectedMessageBoxes(), "");
}

// A line whose record does not read names the file it is read from and the stream: a sheet of a
// container, or a list of a second-family design (a line of no container).
TEST_F(ProjectDocTest, ALineWhoseRecordIsDamagedIsNamedAndNothingOpensForIt) {
    struct Case {
        const char* pszFile;
        bool bSecondFormat;
        const char* pszContainer; // opened first, or null
        const char* pszLine;
        std::vector<std::string> stream;
    } const cases[] = {
        {"sheet.wdp", true, "CORE", "CORE_S1", {"ItemContainers", "CORE", "Items", "CORE_S1"}},
        {"list.wdd", false, nullptr, "PARTS", {"NamedLists", "PARTS"}},
    };
    const std::function<void(std::string&)> damages[] = {kTruncate, kGarbage};
    ASSERT_TRUE(Start());
    for (const Case& c : cases) {
        const std::string sound = ReadAll(MakeFile(std::string("whole-") + c.pszFile, c.bSecondFormat));
        std::string streamPath;
        for (const std::string& element : c.stream)
            streamPath += (streamPath.empty() ? "" : "/") + element;
        for (const auto& damage : damages) {
            SCOPED_TRACE(c.pszLine);
            const std::string path = TempPath(c.pszFile);
            WriteAll(path, sound);
            DamageStream(path, c.stream, damage);
            CDesignDoc* pProject = Open(path);
            ASSERT_NE(pProject, nullptr);
            if (c.pszContainer != nullptr) {
                const int nContainer = LineOf(pProject, c.pszContainer);
                pProject->ExpandLine(pProject->GetNode(nContainer), nContainer, nullptr);
            }
            const int nLine = LineOf(pProject, c.pszLine);
            ASSERT_GE(nLine, 0);
            WdResetMessageBoxScript();
            // The menus ask whether the line is in use at every idle moment: a record that cannot
            // be read is in use by nothing, and asking reports nothing.
            EXPECT_FALSE(pProject->IsLineInUse(nLine));
            EXPECT_TRUE(WdShownMessageBoxes().empty());
            WdScriptMessageBoxAnswers({IDOK});
            pProject->ActivateLine(0, nLine, 0);
            const std::vector<WdShownMessageBox> boxes = WdShownMessageBoxes();
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0].caption, "Wiredraw");
            EXPECT_EQ(boxes[0].text, path + DamagedStreamReason(streamPath));
            EXPECT_EQ(pProject->GetSheetDocumentCount(), 0);
            EXPECT_EQ(GetFirstDocument(pProject->GetDocTemplate()), pProject) << "the project stays open";
            pProject->OnCloseDocument();
        }
    }
    EXPECT_EQ(WdDescribeUnexpectedMessageBoxes(), "");
}

TEST_F(ProjectDocTest, AFailedOpenOfTheCommandLineReportsOnceTheSplashIsGone) {
    const std::string path = TempPath("garbage.wdp");
    WriteAll(path, "hello, not a design at all");
    static bool s_bSplashUp = true;
    static std::string s_caption;
    const WdMessageBoxHandler previous = WdSetMessageBoxHandler([](HWND, LPCSTR, LPCSTR caption, UINT) {
        s_bSplashUp = GetAppBase()->GetSplash() != nullptr;
        s_caption = caption;
        return IDOK;
    });
    EXPECT_TRUE(Start(path));
    WdSetMessageBoxHandler(previous);
    EXPECT_FALSE(s_bSplashUp);
    EXPECT_EQ(s_caption, "Wiredraw");
}

TEST_F(ProjectDocTest, AFailedSaveAsLeavesTheFileItWasAimedAtAsItWas) {
    const std::string source = MakeFile("design.wdp", true);
    const std::string target = MakeFile("other.wdp", true);
    const std::string kept = ReadAll(target);
    ASSERT_TRUE(Start());
    // The engine holds the target open (as a library would be): the save under that name fails.
    CStatus status;
    CAltFormatDocument* pHeld = m_app->GetEngine()->OpenAltFormatDocument(target.c_str(), status);
    ASSERT_NE(pHeld, nullptr);
    CDesignDoc* pProject = Open(source);
    ASSERT_NE(pProject, nullptr);
    // The overwrite question Yes, the save's error OK.
    WdScriptMessageBoxAnswers({IDYES, IDOK});
    WhenIdle([&] {
        Type(target);
        Key(VK_RETURN);
    });
    EXPECT_FALSE(pProject->SaveDesign(nullptr, TRUE, 0, 1));
    EXPECT_EQ(ReadAll(target), kept);
    EXPECT_EQ(pProject->GetPathName(), source.c_str());
    // The error names the file the save was aimed at.
    const std::vector<WdShownMessageBox> boxes = WdShownMessageBoxes();
    ASSERT_FALSE(boxes.empty());
    EXPECT_NE(boxes.back().text.find("other.wdp"), std::string::npos) << boxes.back().text;
    EXPECT_EQ(boxes.back().text.find("design.wdp"), std::string::npos) << boxes.back().text;
    m_app->GetEngine()->CloseAltDocument(pHeld);
    EXPECT_EQ(WdDescribeUnexpectedMessageBoxes(), "");
}

// A save in place that fails names the design's own file.
TEST_F(ProjectDocTest, AFailedSaveInPlaceNamesTheDesignsFile) {
    const std::string path = MakeFile("design.wdp", true);
    ASSERT_TRUE(Start());
    CDesignDoc* pProject = Open(path);
    ASSERT_NE(pProject, nullptr);
    // Where the file was, a folder now stands: nothing can be written there.
    std::filesystem::remove(path);
    std::filesystem::create_directory(path);
    WdScriptMessageBoxAnswers({IDOK});
    EXPECT_FALSE(pProject->SaveToFile(nullptr, kDesignTypeUnknown));
    const std::vector<WdShownMessageBox> boxes = WdShownMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].text.find("design.wdp"), std::string::npos) << boxes[0].text;
    EXPECT_EQ(WdDescribeUnexpectedMessageBoxes(), "");
}

TEST_F(ProjectDocTest, SaveAsWritesTheChosenNativeFileAndRefusesTheVariants) {
    const std::string source = MakeFile("design.wdp", true);
    const std::string copy = TempPath("copy.wdp");
    ASSERT_TRUE(Start());
    CDesignDoc* pProject = Open(source);
    ASSERT_NE(pProject, nullptr);
    std::string proposed;
    WhenIdle([&] {
        char text[MAX_PATH] = "";
        ::GetDlgItemTextA(::GetActiveWindow(), edt1, text, sizeof text);
        proposed = text;
        Type(copy);
        Key(VK_RETURN);
    });
    EXPECT_TRUE(pProject->SaveDesign(nullptr, TRUE, 0, 1));
    EXPECT_EQ(proposed, "design.wdp") << "the box proposes the design's own file";
    EXPECT_EQ(pProject->GetPathName(), copy.c_str());
    EXPECT_EQ(OpenCompoundStream(copy.c_str()), kDesignTypeAlt);

    // Its own file chosen again: the replace question, then the save.
    WdScriptMessageBoxAnswers({IDYES});
    WhenIdle([&] {
        Type(copy);
        Key(VK_RETURN);
    });
    EXPECT_TRUE(pProject->SaveDesign(nullptr, TRUE, 0, 1));
    EXPECT_EQ(pProject->GetPathName(), copy.c_str());
    WdResetMessageBoxScript();

    // A variant's writer is not there: the save says so and writes nothing.
    const std::string variant = TempPath("variant.wdx");
    WdScriptMessageBoxAnswers({IDOK});
    EXPECT_FALSE(pProject->SaveToFile(variant.c_str(), kDesignTypeAltVariant1));
    ASSERT_EQ(WdShownMessageBoxes().size(), 1u);
    EXPECT_NE(WdShownMessageBoxes()[0].text.find(variant), std::string::npos) << "the box names the file";
    EXPECT_TRUE(ReadAll(variant).empty());
    EXPECT_EQ(WdDescribeUnexpectedMessageBoxes(), "");

    // The other family's native file is not this project's to write.
    const std::string other = TempPath("other.wdd");
    EXPECT_FALSE(pProject->SaveToFile(other.c_str(), kDesignTypeModel));
    EXPECT_FALSE(std::filesystem::exists(other));
}

// The Save As box of each family offers its native file first, then the two variants of that
// family only.
TEST_F(ProjectDocTest, SaveAsOffersTheVariantsOfTheProjectsOwnFamily) {
    const struct {
        const char* pszFile;
        bool bFirstFamily;
        std::vector<std::string> variants;
    } cases[] = {
        {"first.wdp", true, {"Exchange record files (*.wdx)", "Packed exchange files (*.wdz)"}},
        {"second.wdd", false, {"Library archives (*.wla)", "Libraries, 16-bit (*.wl16)"}},
    };
    ASSERT_TRUE(Start());
    for (const auto& c : cases) {
        CDesignDoc* pProject = Open(MakeFile(c.pszFile, c.bFirstFamily));
        ASSERT_NE(pProject, nullptr) << c.pszFile;
        std::vector<std::string> types;
        WhenIdle([&] {
            const HWND hBox = ::GetActiveWindow();
            const int nCount = static_cast<int>(::SendDlgItemMessageA(hBox, cmb1, CB_GETCOUNT, 0, 0));
            for (int i = 0; i < nCount; ++i) {
                char text[256] = "";
                ::SendDlgItemMessageA(hBox, cmb1, CB_GETLBTEXT, static_cast<WPARAM>(i),
                                      reinterpret_cast<LPARAM>(text));
                types.emplace_back(text);
            }
            Key(VK_ESCAPE);
        });
        EXPECT_FALSE(pProject->SaveDesign(nullptr, TRUE, 0, 1)) << c.pszFile;
        ASSERT_GE(types.size(), 3u) << c.pszFile;
        EXPECT_EQ(std::vector<std::string>(types.begin() + 1, types.begin() + 3), c.variants) << c.pszFile;
    }
}

TEST_F(ProjectDocTest, SaveAsRefusesANameAnotherProjectHasOpen) {
    const std::string first = MakeFile("first.wdp", true);
    const std::string second = MakeFile("second.wdp", true);
    const std::string kept = ReadAll(second);
    ASSERT_TRUE(Start());
    CDesignDoc* pFirst = Open(first);
    ASSERT_NE(Open(second), nullptr);
    ASSERT_NE(pFirst, nullptr);
    // The overwrite question Yes, then the refusal (0xE808) OK.
    WdScriptMessageBoxAnswers({IDYES, IDOK});
    WhenIdle([&] {
        Type(second);
        Key(VK_RETURN);
    });
    EXPECT_FALSE(pFirst->SaveDesign(nullptr, TRUE, 0, 1));
    EXPECT_EQ(ReadAll(second), kept);
    EXPECT_EQ(pFirst->GetPathName(), first.c_str());
    const std::vector<WdShownMessageBox> boxes = WdShownMessageBoxes();
    ASSERT_FALSE(boxes.empty());
    EXPECT_NE(boxes.back().text.find(second), std::string::npos) << boxes.back().text;
    EXPECT_NE(boxes.back().text.find("is open in another window"), std::string::npos) << boxes.back().text;
    EXPECT_EQ(WdDescribeUnexpectedMessageBoxes(), "");
}

// A project whose path is not set yet (its open is still running, or it is new) is found by the
// file it is opening and by its design's own path alike.
class CUnnamedProject : public CDesignDoc {
public:
    CUnnamedProject(LPCSTR lpszOpened, CModelDocument* pDesign) {
        m_bAutoDelete = FALSE;
        m_strOpenedPath = lpszOpened;
        m_pModelDocument = pDesign;
    }
    ~CUnnamedProject() override { m_pModelDocument = nullptr; }
};

// A project that nothing changed, with no sheet ever opened, closes without a question.
TEST_F(ProjectDocTest, AnUnchangedProjectClosesWithoutAsking) {
    ASSERT_TRUE(Start());
    CDesignDoc* pProject = Open(MakeFile("design.wdp", true));
    ASSERT_NE(pProject, nullptr);
    WdResetMessageBoxScript();
    EXPECT_TRUE(pProject->SaveModified());
    EXPECT_FALSE(pProject->IsModified());
    EXPECT_TRUE(WdShownMessageBoxes().empty());
}

// Opening a sheet of placed parts and closing it again, with no edit, leaves the project
// unchanged: reading the page's instances is no change to it.
TEST_F(ProjectDocTest, ASheetOpenedAndClosedUneditedLeavesTheProjectUnchanged) {
    const std::string path = TempPath("sample.wdp");
    ASSERT_TRUE(WriteSampleProject(path, TempPath("parts.wdd")));
    ASSERT_TRUE(Start());
    CDesignDoc* pProject = Open(path);
    ASSERT_NE(pProject, nullptr);
    for (const char* pszContainer : {"CORE", "IO"}) {
        const int nLine = LineOf(pProject, pszContainer);
        ASSERT_GE(nLine, 0) << pszContainer;
        pProject->ExpandLine(pProject->GetNode(nLine), nLine, nullptr);
    }
    int nSheets = 0;
    for (int i = 0; i < pProject->GetCount(); ++i) {
        const std::string text = static_cast<LPCSTR>(pProject->GetNode(i)->GetText());
        if (text.find("_S") == std::string::npos)
            continue;
        SCOPED_TRACE(text);
        ++nSheets;
        pProject->ActivateLine(0, i, 0);
        ASSERT_EQ(pProject->GetSheetDocumentCount(), 1);
        auto* pSheet = dynamic_cast<CDocument*>(pProject->GetSheetDocument(0));
        ASSERT_NE(pSheet, nullptr);
        EXPECT_FALSE(pSheet->IsModified());
        EXPECT_FALSE(pProject->IsModified());
        pSheet->OnCloseDocument();
    }
    EXPECT_GE(nSheets, 3);
    WdResetMessageBoxScript();
    EXPECT_TRUE(pProject->SaveModified());
    EXPECT_FALSE(pProject->IsModified());
    EXPECT_TRUE(WdShownMessageBoxes().empty());
}

TEST_F(ProjectDocTest, EachProjectTemplateClaimsOnlyTheNativeFilesOfItsFamily) {
    using Confidence = CDocTemplate::Confidence;
    std::string refusedRecord(8, '\0');
    refusedRecord += "Wiredraw exchange record";
    refusedRecord.resize(80, '\0');
    WriteAll(TempPath("refused.wdp"), refusedRecord);
    WriteAll(TempPath("unknown.wdp"), "hello, not a design");
    // The oldest foreign variant of each family, which its own template claims too.
    for (const auto& [name, signature] :
         {std::pair{"packed.wdp", PackedFileSignature}, std::pair{"library16.wdd", Library16Signature}}) {
        std::string header(signature);
        header.resize(80, '\0');
        WriteAll(TempPath(name), header);
    }
    const struct {
        std::string path;
        Confidence first, second; // of templates 4008 and 4010
    } cases[] = {
        {MakeFile("design.wdp", true), CDocTemplate::yesAttemptNative, CDocTemplate::noAttempt},
        {MakeFile("library.wdd", false), CDocTemplate::noAttempt, CDocTemplate::yesAttemptNative},
        {TempPath("refused.wdp"), CDocTemplate::noAttempt, CDocTemplate::noAttempt},
        {TempPath("unknown.wdp"), CDocTemplate::maybeAttemptForeign, CDocTemplate::maybeAttemptForeign},
        {TempPath("packed.wdp"), CDocTemplate::yesAttemptNative, CDocTemplate::noAttempt},
        {TempPath("library16.wdd"), CDocTemplate::noAttempt, CDocTemplate::yesAttemptNative},
    };
    ASSERT_TRUE(Start());
    for (const auto& c : cases) {
        CDocument* pMatch = nullptr;
        EXPECT_EQ(LookupTemplateById(4008)->MatchDocType(c.path.c_str(), pMatch), c.first) << c.path;
        EXPECT_EQ(LookupTemplateById(4010)->MatchDocType(c.path.c_str(), pMatch), c.second) << c.path;
        EXPECT_EQ(pMatch, nullptr);
    }
}

// With no template given, the open prompt lists every template's files and their variants.
TEST_F(ProjectDocTest, TheOpenPromptOfNoTemplateListsEveryTemplatesFiles) {
    ASSERT_TRUE(Start());
    CDesignDoc project;
    std::vector<std::string> filters;
    wd::test::Steps({[&] {
        HWND hTypes = ::GetDlgItem(::GetActiveWindow(), cmb1);
        const int nCount = static_cast<int>(::SendMessageA(hTypes, CB_GETCOUNT, 0, 0));
        for (int i = 0; i < nCount; ++i) {
            char text[256] = {};
            ::SendMessageA(hTypes, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
            filters.emplace_back(text);
        }
        ::SendMessageA(::GetActiveWindow(), WM_COMMAND, IDCANCEL, 0);
    }});
    CString name;
    EXPECT_FALSE(project.PromptFileName(name, 0, 0, TRUE, nullptr, TRUE, nullptr));
    ASSERT_GT(filters.size(), 5u);
    EXPECT_NE(std::find(filters.begin(), filters.end(), "Library archives (*.wla)"), filters.end());
    EXPECT_NE(std::find(filters.begin(), filters.end(), "Exchange record files (*.wdx)"), filters.end());
}

// The save prompt starts in the folder of the file the project was opened from, so a bare name
// lands beside it; the first filter is the family's native type.
TEST_F(ProjectDocTest, TheSavePromptStartsInTheFolderOfTheOpenedFile) {
    ASSERT_TRUE(Start());
    CDesignDoc* pProject = Open(MakeFile("opened.wdp", true));
    ASSERT_NE(pProject, nullptr);
    wd::test::Steps({[] {
        HWND hDialog = ::GetActiveWindow();
        ::SetDlgItemTextA(hDialog, edt1, "copy.wdp");
        ::SendMessageA(hDialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                       reinterpret_cast<LPARAM>(::GetDlgItem(hDialog, IDOK)));
    }});
    CString name;
    int nType = kDesignTypeUnknown;
    EXPECT_TRUE(pProject->PromptFileName(name, AFX_IDS_SAVEFILE, OFN_HIDEREADONLY, FALSE,
                                         pProject->GetDocTemplate(), TRUE, &nType));
    EXPECT_EQ(std::string(name), TempPath("copy.wdp"));
    EXPECT_EQ(nType, kDesignTypeAlt);
    // The third filter saves the family's third type.
    wd::test::Steps({[] {
        HWND hDialog = ::GetActiveWindow();
        ::SendDlgItemMessageA(hDialog, cmb1, CB_SETCURSEL, 2, 0);
        ::SendMessageA(hDialog, WM_COMMAND, MAKEWPARAM(cmb1, CBN_SELCHANGE),
                       reinterpret_cast<LPARAM>(::GetDlgItem(hDialog, cmb1)));
        ::SetDlgItemTextA(hDialog, edt1, "third.wdp");
        ::SendMessageA(hDialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                       reinterpret_cast<LPARAM>(::GetDlgItem(hDialog, IDOK)));
    }});
    EXPECT_TRUE(pProject->PromptFileName(name, AFX_IDS_SAVEFILE, OFN_HIDEREADONLY, FALSE,
                                         pProject->GetDocTemplate(), TRUE, &nType));
    EXPECT_EQ(nType, kDesignTypeAltVariant0);
    pProject->OnCloseDocument();
}

TEST_F(ProjectDocTest, AProjectWithNoPathYetIsFoundByTheFileItOpensOrItsDesignsPath) {
    ASSERT_TRUE(Start());
    const std::string path = TempPath("opening.wdd");
    CStatus status;
    CModelDocument* pElsewhere =
        m_app->GetEngine()->CreateModelDocument(TempPath("other.wdd").c_str(), status);
    CModelDocument* pHere = m_app->GetEngine()->CreateModelDocument(path.c_str(), status);
    ASSERT_NE(pElsewhere, nullptr);
    ASSERT_NE(pHere, nullptr);
    struct Case {
        const char* what;
        std::string opened;
        CModelDocument* pDesign;
    };
    const Case cases[] = {
        {"the file it opens", path, pElsewhere},
        {"its design's path", "", pHere},
    };
    auto* pTemplate = dynamic_cast<CDesignDocTemplate*>(LookupTemplateById(4010));
    ASSERT_NE(pTemplate, nullptr);
    for (const Case& c : cases) {
        CUnnamedProject project(c.opened.c_str(), c.pDesign);
        pTemplate->AddDocument(&project);
        EXPECT_EQ(pTemplate->OpenDocumentFile(path.c_str(), TRUE), &project) << c.what;
        pTemplate->RemoveDocument(&project);
    }
    m_app->GetEngine()->CloseDocument(pElsewhere);
    m_app->GetEngine()->CloseDocument(pHere);
}

TEST_F(ProjectDocTest, SaveAsReplacesAnExistingFileOfEitherFamily) {
    ASSERT_TRUE(Start());
    for (bool bSecondFormat : {true, false}) {
        SCOPED_TRACE(bSecondFormat ? "wdp" : "wdd");
        const std::string source = MakeFile(bSecondFormat ? "a.wdp" : "a.wdd", bSecondFormat);
        const std::string target = MakeFile(bSecondFormat ? "b.wdp" : "b.wdd", bSecondFormat);
        CDesignDoc* pProject = Open(source);
        ASSERT_NE(pProject, nullptr);
        const int nType = bSecondFormat ? kDesignTypeAlt : kDesignTypeModel;
        EXPECT_TRUE(pProject->SaveToFile(target.c_str(), nType));
        EXPECT_EQ(OpenCompoundStream(target.c_str()), nType);
        EXPECT_EQ(WdDescribeUnexpectedMessageBoxes(), "");
        pProject->OnCloseDocument();
    }
}

TEST_F(ProjectDocTest, ASaveWithNoEngineSaysSoAndWritesNothing) {
    // No editor runs and no engine exists: the save cannot start.
    CModelEngine* pEngine = g_modelEngine;
    g_modelEngine = nullptr;
    const std::string path = TempPath("nowhere.wdp");
    {
        CDesignDoc project;
        WdScriptMessageBoxAnswers({IDOK});
        EXPECT_FALSE(project.SaveToFile(path.c_str(), kDesignTypeAlt));
    }
    g_modelEngine = pEngine;
    const std::vector<WdShownMessageBox> boxes = WdShownMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].text.find(path), std::string::npos) << boxes[0].text;
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_EQ(WdDescribeUnexpectedMessageBoxes(), "");
}

TEST_F(ProjectDocTest, ANewDesignThatCannotBeMadeSaysSoAndIsNotCreated) {
    // No editor runs and no engine exists: the new design has nothing to be made in.
    CModelEngine* pEngine = g_modelEngine;
    g_modelEngine = nullptr;
    {
        CDesignDoc project;
        WdScriptMessageBoxAnswers({IDOK});
        EXPECT_FALSE(project.OnNewDocument());
        EXPECT_EQ(project.GetAltDocument(), nullptr);
        EXPECT_EQ(project.GetCount(), 0);
    }
    g_modelEngine = pEngine;
    EXPECT_EQ(WdShownMessageBoxes().size(), 1u);
    EXPECT_EQ(WdDescribeUnexpectedMessageBoxes(), "");
}

// The engine alone, with no editor running and so no settings to apply: the design is made with
// its container and first sheet all the same, named as asked or by default.
TEST_F(ProjectDocTest, ANewDesignMadeWithoutTheEditorHasItsContainerAndFirstSheet) {
    CModelEngine engine;
    struct Case {
        const char* pszContainer;
        const char* pszSheet;
        const char* pszWantContainer;
        const char* pszWantSheet;
    } const cases[] = {
        {"CORE", "CORE_S1", "CORE", "CORE_S1"},
        {nullptr, nullptr, "SCHEMATIC1", "PAGE1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWantContainer);
        const CDesignDoc::CNewDesign design =
            CDesignDoc::CreateNewDesign(&engine, TempPath("new.wdp").c_str(), c.pszContainer, c.pszSheet);
        ASSERT_NE(design.pDocument, nullptr);
        ASSERT_NE(design.pContainer, nullptr);
        ASSERT_NE(design.pSheet, nullptr);
        CStatus status;
        EXPECT_EQ(design.pContainer->GetContainerName(status), c.pszWantContainer);
        EXPECT_EQ(design.pSheet->GetPageName(), c.pszWantSheet);
        engine.CloseAltDocument(design.pDocument);
    }
    EXPECT_TRUE(WdShownMessageBoxes().empty());
}

// ---- Saving a sheet's edits, and the questions of the exit ---------------------------------------

// The wire each test adds to CORE_S1, where the generated sheet has none.
constexpr POINT kWire[] = {{5000, 5000}, {5100, 5000}};

// Whether CORE_S1 of the file holds the wire, read back by an engine of its own.
bool FileHoldsWire(const std::string& path) {
    CModelEngine engine;
    CStatus status;
    CModelDocument* pDocument = engine.OpenDocument(path.c_str(), status);
    auto* pContainer = pDocument != nullptr
                           ? dynamic_cast<CStoredItemContainer*>(pDocument->LoadItemContainer("CORE", status))
                           : nullptr;
    CDrawingPage* pPage = pContainer != nullptr ? pContainer->FindItem("CORE_S1", status) : nullptr;
    if (pPage == nullptr) {
        ADD_FAILURE() << "CORE_S1 of " << path << " did not load";
        return false;
    }
    const CShortPtrArray& wires = pPage->GetList(CDrawingPage::kPolylines);
    for (int i = 0; i < wires.GetSize(); ++i) {
        auto* pWire = dynamic_cast<CPolylineElement*>(static_cast<CModelObject*>(wires.GetAt(i)));
        if (pWire != nullptr && pWire->GetPointCount() == 2 &&
            CPoint(pWire->GetPoint(0)) == CPoint(kWire[0]) && CPoint(pWire->GetPoint(1)) == CPoint(kWire[1]))
            return true;
    }
    return false;
}

class ProjectEditTest : public ProjectDocTest {
protected:
    // Opens the file's project and its sheet CORE_S1 from the tree, and adds the wire as an add
    // command of the sheet does.
    CSheetDoc* OpenAndEdit(const std::string& path) {
        CDesignDoc* pProject = Open(path);
        if (pProject == nullptr)
            return nullptr;
        const int nCore = LineOf(pProject, "CORE");
        pProject->ExpandLine(pProject->GetNode(nCore), nCore, nullptr);
        pProject->ActivateLine(0, LineOf(pProject, "CORE_S1"), 0);
        auto* pSheet = dynamic_cast<CSheetDoc*>(pProject->FindSheetFor(FindPage(pProject)));
        if (pSheet == nullptr)
            return nullptr;
        pSheet->SetLastCommand(pSheet->NewAddCommand(nullptr, TRUE, TRUE));
        CStatus status;
        EXPECT_NE(pSheet->GetPage()->AddWireFromPoints(status, kWire, 2, 48), nullptr);
        pSheet->SyncShapes(TRUE);
        EXPECT_TRUE(pSheet->IsModified());
        return pSheet;
    }

    static CDrawingPage* FindPage(CDesignDoc* pProject) {
        CStatus status;
        auto* pContainer = dynamic_cast<CStoredItemContainer*>(
            pProject->GetDesignDocument()->LoadItemContainer("CORE", status));
        return pContainer != nullptr ? pContainer->FindItem("CORE_S1", status) : nullptr;
    }

    static void DispatchPending() {
        MSG msg;
        while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            ::DispatchMessageA(&msg);
    }
};

TEST_F(ProjectEditTest, SaveWritesTheSheetsEditsWhicheverWindowIsActive) {
    struct Case {
        const char* pszName;
        bool bSecondFormat;
        bool bFromSheet;
    };
    const Case cases[] = {
        {"sheet.wdp", true, true},
        {"project.wdp", true, false},
        {"sheet.wdd", false, true},
        {"project.wdd", false, false},
    };
    ASSERT_TRUE(Start());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        const std::string path = MakeFile(c.pszName, c.bSecondFormat);
        CSheetDoc* pSheet = OpenAndEdit(path);
        ASSERT_NE(pSheet, nullptr);
        CDocument* pProject = pSheet->GetDesignDocument();
        FrameOf(c.bFromSheet ? static_cast<CDocument*>(pSheet) : pProject)->ActivateFrame(-1);
        DispatchPending();
        // Ctrl+S, the tool bar's Save and File > Save all send the command to the main frame.
        Command(ID_FILE_SAVE);
        DispatchPending();
        EXPECT_TRUE(FileHoldsWire(path));
        EXPECT_FALSE(pSheet->IsModified());
        pProject->OnCloseDocument();
    }
    EXPECT_EQ(WdDescribeUnexpectedMessageBoxes(), "");
}

TEST_F(ProjectEditTest, TheExitAsksAboutTheSheetsEditsAndOnlyCancelKeepsTheProgram) {
    struct Case {
        int nAnswer;
        UINT nMessage; // the exit command or the main window's close
        bool bSaved;
    };
    const Case cases[] = {
        {IDYES, WM_COMMAND, true},
        {IDNO, WM_CLOSE, false},
        {IDCANCEL, WM_COMMAND, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nAnswer);
        const std::string path = MakeFile("design" + std::to_string(c.nAnswer) + ".wdp", true);
        CSheetDoc* pSheet = nullptr;
        RunApp({
            [&] {
                pSheet = OpenAndEdit(path);
                ASSERT_NE(pSheet, nullptr);
                WdResetMessageBoxScript();
                WdScriptMessageBoxAnswers({c.nAnswer});
                if (c.nMessage == WM_CLOSE)
                    MainFrame()->PostMessage(WM_CLOSE);
                else
                    Command(ID_APP_EXIT);
            },
            [&] {
                // Only Cancel gets here: the program runs on with the design and its sheet open.
                EXPECT_EQ(c.nAnswer, IDCANCEL);
                EXPECT_NE(GetFirstDocument(LookupTemplateById(4008)), nullptr);
                EXPECT_TRUE(pSheet->IsModified());
                EXPECT_EQ(WdPendingMessageBoxAnswers(), 0u);
                // The fixture's own exit asks again.
                WdScriptMessageBoxAnswers({IDNO});
            },
        });
        EXPECT_EQ(m_app, nullptr) << "the program ended";
        // The steps an exit left unrun must not run in the next case's program.
        ResetIdleWork();
        const std::vector<WdShownMessageBox> boxes = WdShownMessageBoxes();
        ASSERT_FALSE(boxes.empty());
        EXPECT_NE(boxes[0].text.find(path), std::string::npos) << boxes[0].text;
        EXPECT_EQ(FileHoldsWire(path), c.bSaved);
        EXPECT_EQ(WdDescribeUnexpectedMessageBoxes(), "");
    }
}

// ---- The main frame's project operations ------------------------------------------------------

TEST_F(ProjectDocTest, OpenDesignItemCreatesADesignOnlyWhereNoFileIs) {
    ASSERT_TRUE(Start());
    auto* pMain = dynamic_cast<CMainFrameEx*>(MainFrame());
    ASSERT_NE(pMain, nullptr);

    // A file that is there but does not open is left alone and the open reports 6516.
    const std::string broken = TempPath("broken.wdp");
    WriteAll(broken, "not a design");
    WdScriptMessageBoxAnswers({IDOK, IDOK});
    EXPECT_EQ(pMain->OpenDesignItem(broken.c_str(), "CORE", "S1", TRUE, nullptr), nullptr);
    EXPECT_EQ(ReadAll(broken), "not a design");
    const std::vector<WdShownMessageBox> boxes = WdShownMessageBoxes();
    ASSERT_FALSE(boxes.empty());
    CString text;
    text.LoadString(6516);
    EXPECT_NE(boxes.back().text.find(static_cast<LPCSTR>(text.Mid(text.ReverseFind('\n') + 1))),
              std::string::npos);

    // No file: a new design with the container and item, saved, and its sheet opened.
    const std::string fresh = TempPath("fresh.wdp");
    auto* pSheet =
        dynamic_cast<CSheetDoc*>(pMain->OpenDesignItem(fresh.c_str(), "TOP", "FIRST", TRUE, nullptr));
    ASSERT_NE(pSheet, nullptr);
    EXPECT_EQ(pSheet->GetPage()->GetPageName(), "FIRST");
    EXPECT_FALSE(ReadAll(fresh).empty());

    // Without the create flag an existing design opens by its extension in any letter case.
    const std::string library = MakeFile("LIBRARY.WDD", false);
    auto* pItem =
        dynamic_cast<CSheetDoc*>(pMain->OpenDesignItem(library.c_str(), "IO", "IO_S2", FALSE, nullptr));
    ASSERT_NE(pItem, nullptr);
    EXPECT_EQ(pItem->GetPage()->GetPageName(), "IO_S2");
    EXPECT_EQ(TemplateId(pItem->GetDesignDocument()), 4010u);
    EXPECT_EQ(WdDescribeUnexpectedMessageBoxes(), "");
}

TEST_F(ProjectDocTest, PlacementReferencesAreTakenOnlyWhenThisProcessPostedThem) {
    ASSERT_TRUE(Start());
    auto* pMain = dynamic_cast<CMainFrameEx*>(MainFrame());
    ASSERT_NE(pMain, nullptr);
    // A value nobody recorded names nothing: it is neither used nor deleted.
    auto pForeign = std::make_unique<CPlacementReference>(nullptr, nullptr);
    EXPECT_EQ(pMain->SendMessage(kPlacementRefMessage, 0, reinterpret_cast<LPARAM>(pForeign.get())), 0);
    EXPECT_EQ(pMain->SendMessage(kPlacementRefMessage, 0, 0x1234), 0);
    // A recorded one is handled once and deleted.
    auto* pPosted = new CPlacementReference(nullptr, nullptr);
    CMainFrameEx::PostPlacementReference(pMain, pPosted);
    EXPECT_TRUE(CMainFrameEx::IsPostedReference(reinterpret_cast<LPARAM>(pPosted)));
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
        ::DispatchMessageA(&msg);
    EXPECT_FALSE(CMainFrameEx::IsPostedReference(reinterpret_cast<LPARAM>(pPosted)));
}

TEST_F(ProjectDocTest, NewDesignsOfBothTypesOpenWithTheirFirstSheet) {
    ASSERT_TRUE(Start());
    auto* pMain = dynamic_cast<CMainFrameEx*>(MainFrame());
    ASSERT_NE(pMain, nullptr);
    pMain->OnNewDesign();
    CDocument* pFirst = GetFirstDocument(LookupTemplateById(4008));
    auto* pProject = dynamic_cast<CDesignDoc*>(pFirst);
    ASSERT_NE(pProject, nullptr);
    EXPECT_TRUE(pProject->IsModified());
    EXPECT_NE(pProject->GetAltDocument(), nullptr);
    ASSERT_EQ(pProject->GetSheetDocumentCount(), 1);
    auto* pSheet = dynamic_cast<CSheetDoc*>(pProject->GetSheetDocument(0));
    ASSERT_NE(pSheet, nullptr);
    EXPECT_EQ(pProject->GetUseCount(pSheet->GetPage()), 1);

    pMain->OnNewDesignSecondType();
    EXPECT_EQ(pMain->m_nNewDocFormat, 1);
    auto* pSecond = dynamic_cast<CDesignDoc*>(GetFirstDocument(LookupTemplateById(4010)));
    ASSERT_NE(pSecond, nullptr);
    EXPECT_NE(pSecond->GetModelDoc(), nullptr);
    EXPECT_EQ(pSecond->GetSheetDocumentCount(), 0);
}

TEST_F(ProjectDocTest, AContainersSheetOpensInTheProjectOfItsDesign) {
    const std::string path = MakeFile("design.wdp", true);
    ASSERT_TRUE(Start());
    // The design held by the engine alone: its project is opened for it.
    CStatus status;
    CAltFormatDocument* pDocument = m_app->GetEngine()->OpenAltFormatDocument(path.c_str(), status);
    ASSERT_NE(pDocument, nullptr);
    auto* pIo = dynamic_cast<CStoredItemContainer*>(pDocument->LoadItemContainer("IO", status));
    ASSERT_NE(pIo, nullptr);
    auto* pSheet = dynamic_cast<CSheetDoc*>(CMainFrameEx::OpenContainerItem(pIo, nullptr));
    ASSERT_NE(pSheet, nullptr);
    EXPECT_EQ(pSheet->GetPage()->GetPageName(), "IO_S1") << "the container's first item";
    auto* pProject = dynamic_cast<CDesignDoc*>(pSheet->GetDesignDocument());
    ASSERT_NE(pProject, nullptr);
    EXPECT_EQ(pProject->GetAltDocument(), pDocument);
    // The open project is reused for the next item.
    auto* pNext =
        dynamic_cast<CSheetDoc*>(CMainFrameEx::OpenContainerItem(pIo, pIo->FindItem("IO_S2", status)));
    ASSERT_NE(pNext, nullptr);
    EXPECT_EQ(pNext->GetDesignDocument(), pProject);
    EXPECT_EQ(pProject->GetSheetDocumentCount(), 2);
    m_app->GetEngine()->CloseAltDocument(pDocument);
}

TEST_F(ProjectDocTest, APlacementReferenceOpensTheProjectOfItsListsDesign) {
    const std::string path = MakeFile("library.wdd", false);
    ASSERT_TRUE(Start());
    CStatus status;
    CModelDocument* pDocument = m_app->GetEngine()->OpenDocument(path.c_str(), status);
    ASSERT_NE(pDocument, nullptr);
    // Any object of the design stands for the drawing: only its document is asked for.
    CModelObject* pList = pDocument->LoadNamedList("PARTS", status);
    ASSERT_NE(pList, nullptr);
    CModelObject* pDrawing = pList;
    auto* pMain = dynamic_cast<CMainFrameEx*>(MainFrame());
    EXPECT_EQ(pMain->OpenDesignTypeFromReference(pDrawing, pList), nullptr) << "no project held the design";
    auto* pProject = dynamic_cast<CDesignDoc*>(GetFirstDocument(LookupTemplateById(4010)));
    ASSERT_NE(pProject, nullptr);
    EXPECT_EQ(pProject->GetModelDoc(), pDocument);
    m_app->GetEngine()->CloseDocument(pDocument);
}

// ---- Transfer records and names ---------------------------------------------------------------

class ProjectTransferTest : public ProjectDocTest {
protected:
    void SetUp() override {
        ProjectDocTest::SetUp();
        m_path = MakeFile("design.wdp", true);
        ASSERT_TRUE(Start());
        m_pProject = Open(m_path);
        ASSERT_NE(m_pProject, nullptr);
        m_pCore = static_cast<CStoredItemContainer*>(m_pProject->GetAltDocument()->GetMainItem());
        ASSERT_NE(m_pCore, nullptr);
    }

    std::string m_path;
    CDesignDoc* m_pProject = nullptr;
    CStoredItemContainer* m_pCore = nullptr;
};

TEST_F(ProjectTransferTest, TwoRecordsReadBackTheirKindsAndThenTheEnd) {
    CStatus status;
    CMemFile stream;
    m_pProject->WriteObjectRecord(m_pCore->LoadItem(0, status), stream);
    m_pProject->WriteObjectRecord(m_pCore, stream);
    CDesignDoc::WriteEndRecord(stream);
    stream.SeekToBegin();
    CString name;
    int nKind = 0;
    uint32_t nSource = 0;
    EXPECT_EQ(m_pProject->ReadRecordHeader(name, nKind, nSource, stream), 10);
    EXPECT_EQ(name, "CORE_S1");
    CModelObject* pRead = nullptr;
    m_pProject->InsertFromStream(pRead, nKind, m_pCore, stream);
    ASSERT_NE(pRead, nullptr);
    EXPECT_EQ(m_pProject->InsertWithUniqueName(pRead, m_pCore, name, FALSE), "CORE_S3")
        << "numbers past the base's own until one is free";
    EXPECT_EQ(m_pProject->ReadRecordHeader(name, nKind, nSource, stream), 9);
    EXPECT_EQ(name, "CORE");
    m_pProject->InsertFromStream(pRead, nKind, m_pProject->GetAltDocument(), stream);
    ASSERT_NE(pRead, nullptr);
    EXPECT_EQ(m_pProject->InsertWithUniqueName(pRead, m_pProject->GetAltDocument(), name, FALSE), "CORE1");
    EXPECT_EQ(m_pProject->ReadRecordHeader(name, nKind, nSource, stream), 3214);
    EXPECT_EQ(nKind, 0);
}

TEST_F(ProjectTransferTest, AUniqueNameRetriesOnlyWhileADuplicateCanBeCured) {
    CStatus status;
    CString name = "TAKEN";
    CDrawingPage* pPage = m_pCore->InsertItem(status, name, -1);
    ASSERT_NE(pPage, nullptr);
    // A clash without retry: the empty result, nothing renamed.
    EXPECT_EQ(m_pProject->InsertWithUniqueName(pPage, m_pCore, "CORE_S1", TRUE), "");
    EXPECT_EQ(pPage->GetPageName(), "TAKEN");
    // A name whose next number no longer fits 31 characters ends the loop with the failure.
    const CString longName(std::string(30, 'A').append("9").c_str());
    CString clash = longName;
    ASSERT_NE(m_pCore->InsertItem(status, clash, -1), nullptr);
    EXPECT_THROW(
        {
            try {
                m_pProject->InsertWithUniqueName(pPage, m_pCore, longName, FALSE);
            } catch (CException* pException) {
                pException->Delete();
                throw 1;
            }
        },
        int);
    // A name the database refuses for another reason is not retried either.
    EXPECT_THROW(
        {
            try {
                m_pProject->InsertWithUniqueName(pPage, m_pCore, std::string(40, 'B').c_str(), FALSE);
            } catch (CException* pException) {
                pException->Delete();
                throw 1;
            }
        },
        int);
    EXPECT_EQ(pPage->GetPageName(), "TAKEN");
}

TEST_F(ProjectTransferTest, TruncatedAndOversizedRecordHeadersAreRefused) {
    const std::vector<std::string> blocks = {
        std::string("\x01\x00\x00\x00", 4),                 // identity only
        std::string("\x01\x00\x00\x00\xff\xff\xff\x7f", 8), // a name past the block
        std::string("\x01\x00\x00\x00\x05\x00\x00\x00"
                    "AB",
                    10), // a name cut short
    };
    for (const std::string& bytes : blocks) {
        CMemFile stream;
        stream.Write(bytes.data(), static_cast<UINT>(bytes.size()));
        stream.SeekToBegin();
        CString name;
        int nKind = -1;
        uint32_t nSource = 0;
        bool bRefused = false;
        try {
            m_pProject->ReadRecordHeader(name, nKind, nSource, stream);
        } catch (CException* pException) {
            pException->Delete();
            bRefused = true;
        }
        EXPECT_TRUE(bRefused) << bytes.size();
    }
}

TEST_F(ProjectTransferTest, FreeNamesFollowTheBaseNamesNumberAndUseAll31Characters) {
    CStatus status;
    struct Case {
        std::string taken;
        std::string base;
        std::string expected;
    } const cases[] = {
        {"7", "7", "8"},                                         // all digits
        {"Cap", "Cap", "Cap1"},                                  // no number
        {"S07", "S07", "S8"},                                    // the number after the base's
        {std::string(29, 'A') + "9", std::string(29, 'A') + "9", // the next one fits 31
         std::string(29, 'A') + "10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.base);
        CString taken = c.taken.c_str();
        ASSERT_NE(m_pCore->InsertItem(status, taken, -1), nullptr);
        CString name = "FRESH";
        CDrawingPage* pPage = m_pCore->InsertItem(status, name, -1);
        ASSERT_NE(pPage, nullptr);
        EXPECT_EQ(m_pProject->InsertWithUniqueName(pPage, m_pCore, c.base.c_str(), FALSE),
                  c.expected.c_str());
        EXPECT_EQ(pPage->GetPageName(), c.expected.c_str());
    }
}

TEST_F(ProjectTransferTest, AListWithoutEntriesWritesTheClosingZeroAlone) {
    CMemFile stream;
    CDesignDoc::WriteListEntries(nullptr, stream);
    EXPECT_EQ(stream.GetLength(), 2u);
    stream.SeekToBegin();
    CStringArray names;
    CDesignDoc::ReadListEntries(names, stream);
    EXPECT_EQ(names.GetSize(), 0);
}

TEST_F(ProjectTransferTest, ABadRecordIsReportedAndInsertsNothing) {
    const std::string bytes("\x0a\xff\xff", 3);
    CMemFile stream;
    stream.Write(bytes.data(), static_cast<UINT>(bytes.size()));
    stream.SeekToBegin();
    CStatus status;
    const int nPages = m_pCore->GetPageCount();
    WdScriptMessageBoxAnswers({IDOK});
    CModelObject* pRead = nullptr;
    bool bThrown = false;
    try {
        m_pProject->InsertFromStream(pRead, 10, m_pCore, stream);
    } catch (CException* pException) {
        pException->Delete();
        bThrown = true;
    }
    EXPECT_TRUE(bThrown);
    EXPECT_EQ(pRead, nullptr);
    EXPECT_EQ(m_pCore->GetPageCount(), nPages);
    EXPECT_EQ(WdShownMessageBoxes().size(), 1u);
}

TEST_F(ProjectTransferTest, ADesignChangeRebuildsTheTreeOrDropsTheHierarchyByItsKind) {
    // The old line is marked grey: a rebuilt line does not carry the mark (its address tells
    // nothing, a new line may take the memory of the old one).
    for (int nKind : {13, 16, 18}) {
        const int nCore = LineOf(m_pProject, "CORE");
        ASSERT_GE(nCore, 0);
        m_pProject->GetNode(nCore)->SetGrey(TRUE);
        m_pProject->AfterDesignChange(nKind, nullptr);
        EXPECT_TRUE(m_pProject->GetNode(nCore)->IsGrey()) << nKind;
    }
    for (int nKind : {14, 15, 17}) {
        m_pProject->GetNode(LineOf(m_pProject, "CORE"))->SetGrey(TRUE);
        m_pProject->AfterDesignChange(nKind, nullptr);
        const int nCore = LineOf(m_pProject, "CORE");
        ASSERT_GE(nCore, 0) << nKind;
        EXPECT_FALSE(m_pProject->GetNode(nCore)->IsGrey()) << nKind;
    }
    // In the library tree the changes outside 13 to 17 drop the instance hierarchy, which is built
    // again when next asked for.
    m_pProject->SetTreeMode(1);
    CAltFormatDocument* pAlt = m_pProject->GetAltDocument();
    for (const auto& [nKind, bKept] : {std::pair{12, false}, {13, true}, {16, true}, {18, false}}) {
        CStatus status;
        if (!pAlt->IsHierarchyBuilt())
            pAlt->BuildHierarchy(status);
        ASSERT_TRUE(pAlt->IsHierarchyBuilt()) << nKind;
        m_pProject->AfterDesignChange(nKind, nullptr);
        EXPECT_EQ(pAlt->IsHierarchyBuilt() != FALSE, bKept) << nKind;
    }
    // A change the design holds unsaved marks the project modified, in either family.
    m_pProject->SetModifiedFlag(FALSE);
    CStatus status;
    CString name = "ADDED";
    ASSERT_NE(m_pCore->InsertItem(status, name, -1), nullptr);
    CDesignDoc* pModelProject = Open(MakeFile("library.wdd", false));
    ASSERT_NE(pModelProject, nullptr);
    ASSERT_NE(pModelProject->GetModelDoc()->CreateNamedList(status, "ADDED"), nullptr);
    for (CDesignDoc* pProject : {m_pProject, pModelProject}) {
        pProject->AfterDesignChange(16, nullptr);
        EXPECT_TRUE(pProject->IsModified()) << (pProject == m_pProject ? "first family" : "second family");
    }
}

// ---- The sheets a project opened ------------------------------------------------------------

class ProjectSheetsTest : public ProjectDocTest {
protected:
    void SetUp() override {
        ProjectDocTest::SetUp();
        ASSERT_TRUE(Start());
        m_pProject = Open(MakeFile("design.wdp", true));
        ASSERT_NE(m_pProject, nullptr);
        m_nCore = LineOf(m_pProject, "CORE");
        m_pProject->ExpandLine(m_pProject->GetNode(m_nCore), m_nCore, nullptr);
        m_nIo = LineOf(m_pProject, "IO");
        m_nSheet = LineOf(m_pProject, "CORE_S1");
        ASSERT_GT(m_nSheet, m_nCore);
        m_pProject->ActivateLine(0, m_nSheet, 0);
        ASSERT_EQ(m_pProject->GetSheetDocumentCount(), 1);
        m_pSheet = dynamic_cast<CSheetDoc*>(m_pProject->GetSheetDocument(0));
        ASSERT_NE(m_pSheet, nullptr);
        m_pPage = m_pSheet->GetPage();
        m_pContainer = dynamic_cast<CStoredItemContainer*>(m_pPage->GetOwner());
        ASSERT_NE(m_pContainer, nullptr);
    }
    void Select(int nLine) {
        m_pProject->ClearSelection();
        m_pProject->SelectRange(nLine, -3, -2);
    }

    CDesignDoc* m_pProject = nullptr;
    CSheetDoc* m_pSheet = nullptr;
    CDrawingPage* m_pPage = nullptr;
    CStoredItemContainer* m_pContainer = nullptr;
    int m_nCore = -1;
    int m_nIo = -1;
    int m_nSheet = -1;
};

TEST_F(ProjectSheetsTest, AContainerIsInUseWhileOneOfItsSheetsIsOpen) {
    EXPECT_TRUE(m_pProject->IsObjectInUse(m_pContainer));
    EXPECT_TRUE(m_pProject->IsLineInUse(m_nCore));
    EXPECT_FALSE(m_pProject->IsLineInUse(m_nIo));
    EXPECT_FALSE(m_pProject->IsLineInUse(-1));
    EXPECT_FALSE(m_pProject->IsLineInUse(m_pProject->GetCount()));
    EXPECT_TRUE(m_pProject->HasChildInUse(m_nCore));
    EXPECT_FALSE(m_pProject->HasChildInUse(m_nIo));
    EXPECT_FALSE(m_pProject->HasChildInUse(m_nSheet));
    EXPECT_FALSE(m_pProject->HasChildInUse(m_pProject->GetCount()));
    Select(m_nIo);
    EXPECT_FALSE(m_pProject->IsSelectionInUse(TRUE));
    Select(m_nSheet);
    EXPECT_TRUE(m_pProject->IsSelectionInUse(FALSE));
    // A document the project never opened changes nothing.
    CSheetDoc stranger;
    m_pProject->RemoveSheetDocument(&stranger);
    EXPECT_EQ(m_pProject->GetSheetDocumentCount(), 1);
    EXPECT_EQ(m_pProject->FindSheetFor(m_pPage), m_pSheet);
    for (int nIndex : {-1, 1, INT_MIN, INT_MAX})
        EXPECT_EQ(m_pProject->GetSheetDocument(nIndex), nullptr) << nIndex;
    m_pSheet->OnCloseDocument();
    EXPECT_FALSE(m_pProject->IsObjectInUse(m_pContainer));
    EXPECT_FALSE(m_pProject->IsLineInUse(m_nSheet));
    EXPECT_EQ(m_pProject->FindSheetFor(m_pPage), nullptr);
    // A document of the container itself keeps the lines of its sheets in use.
    CDocument containerDoc;
    ASSERT_TRUE(m_pProject->AddSheetDocument(&containerDoc, m_pContainer));
    EXPECT_TRUE(m_pProject->IsLineInUse(m_nSheet));
    m_pProject->RemoveSheetDocument(&containerDoc);
    EXPECT_FALSE(m_pProject->IsLineInUse(m_nSheet));
}

TEST_F(ProjectSheetsTest, TheRememberedSelectionComesBackByLine) {
    EXPECT_EQ(m_pProject->RestoreLineSelection(), -1) << "nothing remembered";
    Select(m_nIo);
    m_pProject->RememberLineSelection();
    Select(m_nCore);
    EXPECT_EQ(m_pProject->RestoreLineSelection(), m_nIo);
    int nFirst = -1, nLast = -1;
    ASSERT_TRUE(m_pProject->GetSelectedRange(nFirst, nLast));
    EXPECT_EQ(nFirst, m_nIo);
    EXPECT_EQ(nLast, m_nIo);
}

// A modified sheet hands its page back as it closes: with its edits committed by a save, the page
// is unloaded; an unmodified one hands nothing back.
TEST_F(ProjectSheetsTest, AModifiedSheetWhosePageIsSavedUnloadsItAsItCloses) {
    ASSERT_TRUE(m_pProject->SaveDesign(m_pProject->GetPathName(), TRUE, 0, 1));
    CStatus status;
    ASSERT_FALSE(m_pContainer->IsItemChanged(m_pPage, status));
    CNameRegistryEntry* pEntry = m_pContainer->GetNameRegistry()->Find("CORE_S1", status);
    ASSERT_NE(pEntry, nullptr);
    m_pSheet->SetModifiedFlag(FALSE);
    m_pSheet->OnCloseDocument();
    EXPECT_EQ(pEntry->object, m_pPage) << "an unmodified sheet hands nothing back";

    m_pProject->ActivateLine(0, m_nSheet, 0);
    ASSERT_EQ(m_pProject->GetSheetDocumentCount(), 1);
    auto* pSheet = dynamic_cast<CSheetDoc*>(m_pProject->GetSheetDocument(0));
    ASSERT_NE(pSheet, nullptr);
    ASSERT_EQ(pSheet->GetPage(), m_pPage);
    pSheet->SetModifiedFlag(TRUE);
    pSheet->OnCloseDocument();
    EXPECT_EQ(pEntry->object, nullptr) << "unloaded";
    EXPECT_TRUE(m_pContainer->HasItem("CORE_S1", status));
    EXPECT_EQ(m_pProject->GetNode(LineOf(m_pProject, "CORE_S1"))->GetCachedObject(), nullptr);
}

TEST_F(ProjectSheetsTest, ADocumentIsRegisteredOnceAndEachRegistrationIsAUse) {
    // The open sheet is registered already: a second registration is refused and adds no use.
    EXPECT_FALSE(m_pProject->AddSheetDocument(m_pSheet, m_pPage));
    EXPECT_EQ(m_pProject->GetUseCount(m_pPage), 1);

    // Another document of the same page is taken and shows it from then on, until it leaves.
    CDocument other;
    EXPECT_TRUE(m_pProject->AddSheetDocument(&other, m_pPage));
    EXPECT_EQ(m_pProject->GetSheetDocumentCount(), 2);
    EXPECT_EQ(m_pProject->GetUseCount(m_pPage), 2);
    EXPECT_EQ(m_pProject->FindSheetFor(m_pPage), &other);
    m_pProject->RemoveSheetDocument(&other);
    EXPECT_EQ(m_pProject->GetUseCount(m_pPage), 1);
    EXPECT_EQ(m_pProject->GetSheetDocumentCount(), 1);
}

TEST_F(ProjectSheetsTest, ADocumentStillRegisteredAfterItsCloseIsClosedOnceAndTakenOut) {
    // A document that does not leave the project as it closes: the project takes it out itself.
    // Should it be asked to close again, it leaves then, so that the count shows the second close.
    struct CStayingDocument : CDocument {
        CDesignDoc* pProject = nullptr;
        int nCloses = 0;
        void OnCloseDocument() override {
            if (++nCloses > 1)
                pProject->RemoveSheetDocument(this);
        }
    } staying;
    staying.pProject = m_pProject;
    staying.m_bAutoDelete = FALSE;
    ASSERT_TRUE(m_pProject->AddSheetDocument(&staying, m_pPage));
    m_pProject->CloseAllSheets();
    EXPECT_EQ(staying.nCloses, 1);
    EXPECT_EQ(m_pProject->GetSheetDocumentCount(), 0);
    EXPECT_EQ(m_pProject->FindObjectOf(&staying), nullptr);
}

TEST_F(ProjectSheetsTest, AnUnusedItemIsReleasedButOneWithUnsavedEditsStays) {
    // A changed page holds the only copy of its edits: closing its modified sheet keeps it.
    CStatus status;
    m_pContainer->MarkItemChanged(status, m_pPage);
    m_pSheet->SetModifiedFlag(TRUE);
    m_pSheet->OnCloseDocument();
    EXPECT_EQ(m_pProject->GetUseCount(m_pPage), 0);
    EXPECT_EQ(m_pContainer->FindItem("CORE_S1", status), m_pPage) << "still loaded";
    EXPECT_EQ(WdShownMessageBoxes().size(), 0u);

    // After a save the loaded items no sheet shows are released: unloaded, their lines kept and
    // their objects forgotten.
    CDrawingPage* pPage = m_pContainer->FindItem("CORE_S2", status);
    ASSERT_NE(pPage, nullptr);
    const int nLine = LineOf(m_pProject, "CORE_S2");
    ASSERT_GE(nLine, 0);
    m_pProject->GetNode(nLine)->SetObject(pPage);
    ASSERT_TRUE(m_pProject->SaveDesign(m_pProject->GetPathName(), TRUE, 0, 1));
    EXPECT_EQ(m_pContainer->GetNameRegistry()->Find("CORE_S2", status)->object, nullptr);
    EXPECT_EQ(m_pProject->GetNode(nLine)->GetCachedObject(), nullptr);
    EXPECT_TRUE(m_pContainer->HasItem("CORE_S2", status));
    EXPECT_EQ(m_pProject->GetNode(LineOf(m_pProject, "CORE_S2"))->GetText(), "CORE_S2");
}

// Committed edits that no save has written yet live only in the loaded page: a release of it is
// refused (a save's sweep stops there) and leaves it loaded.
TEST_F(ProjectSheetsTest, APageWithCommittedButUnsavedEditsIsNotReleased) {
    ASSERT_TRUE(m_pProject->SaveDesign(m_pProject->GetPathName(), TRUE, 0, 1));
    m_pSheet->SetModifiedFlag(FALSE);
    m_pSheet->OnCloseDocument();
    ASSERT_EQ(m_pProject->GetUseCount(m_pPage), 0);
    CStatus status;
    m_pContainer->CommitItem(status, m_pPage);
    ASSERT_FALSE(m_pContainer->IsItemChanged(m_pPage, status));
    EXPECT_FALSE(m_pProject->ReleaseElement(m_pPage));
    EXPECT_EQ(m_pContainer->FindItem("CORE_S1", status), m_pPage) << "still loaded";
    EXPECT_EQ(m_pProject->GetNode(LineOf(m_pProject, "CORE_S1"))->GetText(), "CORE_S1");
}

TEST_F(ProjectSheetsTest, ANamedListIsUnloadedOnceItsLastUseIsReleased) {
    m_pSheet->OnCloseDocument();
    CStatus status;
    CNameRegistryEntry* pEntry = m_pProject->GetDesignDocument()->GetNamedLists()->Find("PARTS", status);
    ASSERT_NE(pEntry, nullptr);
    ASSERT_NE(pEntry->object, nullptr) << "the sheet loaded its parts' list";
    // Two uses: the first release leaves it loaded and says so.
    m_pProject->AddUse(pEntry->object);
    m_pProject->AddUse(pEntry->object);
    EXPECT_FALSE(m_pProject->ReleaseElement(pEntry->object));
    EXPECT_NE(pEntry->object, nullptr) << "still in use";
    EXPECT_TRUE(m_pProject->ReleaseElement(pEntry->object));
    EXPECT_EQ(pEntry->object, nullptr);
    EXPECT_TRUE(pEntry->stored) << "kept in the file";
}

TEST_F(ProjectSheetsTest, ANamedListWithUnsavedChangesIsNotReleased) {
    m_pSheet->OnCloseDocument();
    CStatus status;
    CModelDocument* pDocument = m_pProject->GetDesignDocument();
    CNameRegistryEntry* pEntry = pDocument->GetNamedLists()->Find("PARTS", status);
    ASSERT_NE(pEntry, nullptr);
    CModelObject* pList = pEntry->object;
    ASSERT_NE(pList, nullptr);
    pDocument->TouchNamedList(status, pList);
    m_pProject->AddUse(pList);
    EXPECT_FALSE(m_pProject->ReleaseElement(pList));
    EXPECT_EQ(pEntry->object, pList) << "still loaded";
    EXPECT_EQ(WdShownMessageBoxes().size(), 0u);
}

// A use count that cannot grow further stays at its largest value: wrapping to zero would let an
// object in use be released.
TEST_F(ProjectSheetsTest, AUseCountStopsAtItsLargestValue) {
    ASSERT_EQ(m_pProject->GetUseCount(m_pPage), 1);
    for (int i = 1; i < 0x10000; ++i)
        m_pProject->AddUse(m_pPage);
    EXPECT_EQ(m_pProject->GetUseCount(m_pPage), 0xFFFF);
    EXPECT_FALSE(m_pProject->IsUnused(m_pPage));
}

// In a design's own tree a released list that the design still holds keeps its line.
TEST_F(ProjectDocTest, AReleasedNamedListKeepsItsLineInTheDesignsTree) {
    ASSERT_TRUE(Start());
    CDesignDoc* pProject = Open(MakeFile("library.wdd", false));
    ASSERT_NE(pProject, nullptr);
    const int nLine = pProject->FindLineByName("PARTS", WD_KIND_NAMED_LIST, nullptr);
    ASSERT_GE(nLine, 0);
    CStatus status;
    CModelObject* pList = pProject->GetModelDoc()->LoadNamedList("PARTS", status);
    ASSERT_NE(pList, nullptr);
    pProject->GetNode(nLine)->SetObject(pList);
    pProject->AddUse(pList);
    const int nLines = pProject->GetCount();
    EXPECT_TRUE(pProject->ReleaseElement(pList));
    EXPECT_EQ(pProject->GetCount(), nLines);
    ASSERT_EQ(pProject->FindLineByName("PARTS", WD_KIND_NAMED_LIST, nullptr), nLine);
    EXPECT_EQ(pProject->GetNode(nLine)->GetCachedObject(), nullptr) << "its object forgotten";
}

// An object that is only of its kind: its name cannot be read (the base object's GetName fails)
// and it belongs to no container.
class CBareObject : public CModelObject {
public:
    explicit CBareObject(int nKind) : CModelObject(FALSE), m_nKind(nKind) {}
    int GetKind(CStatus& status) const override {
        status.Clear();
        return m_nKind;
    }

private:
    int m_nKind;
};

TEST_F(ProjectSheetsTest, AnItemOfNoStoredContainerIsNotReleased) {
    CBareObject page(WD_KIND_PAGE);
    const int nLines = m_pProject->GetCount();
    EXPECT_FALSE(m_pProject->ReleaseElement(&page));
    EXPECT_EQ(WdShownMessageBoxes().size(), 0u);
    EXPECT_EQ(m_pProject->GetCount(), nLines);
}

TEST_F(ProjectSheetsTest, AReleaseThatFailsSaysSoInOneBoxAndKeepsTheTree) {
    CBareObject list(WD_KIND_NAMED_LIST);
    const int nLines = m_pProject->GetCount();
    WdScriptMessageBoxAnswers({IDOK});
    EXPECT_FALSE(m_pProject->ReleaseElement(&list));
    const auto boxes = WdShownMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].text.find("could not be released"), std::string::npos) << boxes[0].text;
    EXPECT_EQ(m_pProject->GetCount(), nLines);
}

} // namespace
} // namespace wd::test
