// The sheet document on a generated design: the shapes of a sheet opened from its page, the update
// after an edit recorded by the page's edit capture, deleting shapes with their elements, a sheet
// shown through an instance context, the private clipboard format and its reader, and the
// in-place edit that fails.
#include "app/editor_placed_services.h"
#include "app/palette_doc_template.h"
#include "dbcore/document/alt_format_document.h"
#include "dbcore/document/name_registry.h"
#include "dbcore/drawings/drawing.h"
#include "dbcore/drawings/signal_item.h"
#include "dbcore/model_engine.h"
#include "dbcore/named_lists/named_list.h"
#include "dbcore/named_lists/string_list_item.h"
#include "dbcore/properties/property_item.h"
#include "dialogs/instance_dialog.h"
#include "documents/sheet/sheet_doc.h"
#include "documents/sheet/sheet_records.h"
#include "elements/blocks/kind65_element.h"
#include "elements/instances/instance_element.h"
#include "elements/instances/kind12_element.h"
#include "elements/pages/edit_session.h"
#include "elements/wires/connector.h"
#include "elements/wires/polyline_element.h"
#include "foundation/app_exception.h"
#include "foundation/error_report.h"
#include "foundation/message_log.h"
#include "graphics/cache/gdi_cache.h"
#include "graphics/objects/group.h"
#include "graphics/objects/line.h"
#include "graphics/objects/rect.h"
#include "graphics/shapes/attr_record.h"
#include "graphics/shapes/block_shape.h"
#include "graphics/shapes/graphic_shapes.h"
#include "graphics/shapes/instance_shape.h"
#include "graphics/shapes/label_shape.h"
#include "graphics/shapes/point_list_shape.h"
#include "graphics/shapes/shape_makers.h"
#include "graphics/shapes/shape_services.h"
#include "graphics/shapes/shape_types.h"
#include "graphics/shapes/zone_frame.h"
#include "platform/afx/core/cmd_ui.h"
#include "platform/afx/files/mem_file.h"
#include "platform/afx/ole/data_transfer.h"
#include "platform/win/dialogs/message_box.h"
#include "platform/win/kernel/global_memory.h"
#include "storage/stored_item_container.h"
#include "tests/documents/documents_fixture.h"
#include "tests/elements/page_test_fixture.h"
#include "tests/generator/design_generator.h"
#include "tests/generator/hierarchy_generator.h"
#include "tests/support/when_idle.h"
#include "views/tools/connection_tools.h"
#include "views/tools/pin_tool.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace wd::test {
namespace {

std::vector<std::string> g_log;

void CollectLog(const CString& text) {
    g_log.emplace_back(static_cast<LPCSTR>(text));
}

// Whether the log holds the message part of an error text (its last line).
bool LogMentions(UINT nId) {
    CString full;
    full.LoadString(nId);
    const int nLast = full.ReverseFind('\n');
    const CString text = nLast >= 0 ? full.Mid(nLast + 1) : full;
    if (text.IsEmpty())
        return false;
    return std::any_of(g_log.begin(), g_log.end(), [&](const std::string& line) {
        return line.find(static_cast<LPCSTR>(text)) != std::string::npos;
    });
}

// The shape type code each element kind of a sheet is shown with.
const std::map<int, int> kShapeTypeOfKind = {
    {12, 0xffea}, {13, 0xfff5}, {20, 0xfffb}, {21, 0xfff8}, {23, 0xfff9}, {29, 0xfff7}, {37, 0xffee},
    {38, 0xffed}, {55, 2134},   {56, 2131},   {57, 2132},   {58, 2136},   {59, 2138},   {60, 2133},
    {61, 2137},   {62, 2141},   {65, 0xffe8}, {77, 0xffe6}, {78, 0xffe7},
};

class NoContext : public CHierarchyContext {};

// The live entries of a registry of the document.
int LiveEntries(const CNameRegistry* pRegistry) {
    int nLive = 0;
    CStatus status;
    POSITION position = pRegistry->GetStartPosition();
    while (CNameRegistryEntry* pEntry = pRegistry->IterNext(position, status))
        nLive += pEntry->deleted == 0 ? 1 : 0;
    return nLive;
}

// What an enable handler answered.
class RecordingCmdUI : public CCmdUI {
public:
    void Enable(BOOL bOn) override { m_bEnabled = bOn; }
    void SetCheck(int nCheck) override { m_nCheck = nCheck; }
    BOOL m_bEnabled = -1;
    int m_nCheck = -1;
};

int KindOf(CModelObject* pElement) {
    CStatus status;
    return pElement->GetKind(status);
}

class SheetDocTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_pOldSink = SetLogSink(&CollectLog);
        g_log.clear();
        m_bOldBoxes = g_messageBoxesOn;
        g_messageBoxesOn = FALSE;
        wd_gen::CDesignShape shape;
        shape.bExtras = true;
        shape.bGraphics = true;
        shape.nDivisor = 50;
        m_design = std::make_unique<wd_gen::CGeneratedDesign>(shape);
        // A connector between the first two parts' pins.
        CStatus status;
        const POINT a = m_design->m_wires[0]->GetPoint(0);
        Page().AddConnector(status, a.x, a.y, a.x, a.y + 30, 48);
    }
    void TearDown() override {
        while (!m_docs.empty())
            CloseLast();
        m_design.reset();
        g_messageBoxesOn = m_bOldBoxes;
        SetLogSink(m_pOldSink);
    }

    template <class TSheet = CSheetDoc>
    TSheet* Open(CHierarchyContext* pContext = nullptr, CDrawingPage* pPage = nullptr) {
        auto pDoc = std::make_unique<TSheet>();
        TSheet* pSheet = pDoc.get();
        pDoc->m_bAutoDelete = FALSE;
        pDoc->SetGdiCache(&m_cache);
        auto* pView = new HintView;
        pDoc->AddView(pView);
        CShapeRef ref(pPage != nullptr ? pPage : &Page(), pContext, nullptr);
        EXPECT_TRUE(pDoc->OnOpenRequest(CDocOpenRequest(&ref)));
        m_views.push_back(pView);
        m_docs.push_back(std::move(pDoc));
        return pSheet;
    }

    // The last sheet opened goes (before a page of the test's own does).
    void CloseLast() {
        m_docs.back()->RemoveView(m_views.back());
        delete m_views.back();
        m_views.pop_back();
        m_docs.pop_back();
    }

    CDrawingPage& Page() { return m_design->Page(); }
    // Highlights the design's block on the sheet; the point just left of the middle of its body,
    // where a pin of its left edge goes.
    CPoint HighlightBlock(CSheetDoc* pDoc, CPlacedShape*& pBlock) {
        pBlock = dynamic_cast<CPlacedShape*>(GetObjectShape(m_design->m_pBlock));
        if (pBlock == nullptr)
            return CPoint();
        pDoc->SetHighlight(pBlock);
        RECT body{};
        pBlock->GetBodyRect(&body);
        return CPoint(body.left - 5, (body.top + body.bottom) / 2);
    }

    // Every element of the page's lists.
    std::vector<CModelObject*> Elements() {
        std::vector<CModelObject*> elements;
        for (int list = 0; list < CDrawingPage::kListCount; ++list) {
            const CShortPtrArray& items = Page().GetList(static_cast<CDrawingPage::EList>(list));
            for (int i = 0; i < items.GetSize(); ++i)
                elements.push_back(static_cast<CModelObject*>(items.GetAt(i)));
        }
        return elements;
    }

    // Whether a repaint hint the first view got since its hints were cleared covers the area.
    bool Repainted(const CRect& area) const {
        const std::vector<RecordedHint>& hints = m_views[0]->m_hints;
        return std::any_of(hints.begin(), hints.end(), [&](const RecordedHint& hint) {
            CRect both;
            return hint.lHint == kHintRepaintRect && both.UnionRect(hint.rect, area) && both == hint.rect;
        });
    }

    static std::set<CDrawObj*> AllShapes(CSheetDoc* pDoc) {
        std::set<CDrawObj*> shapes;
        CDrawObjIterator iterator(pDoc);
        while (CDrawObj* pShape = iterator.Next())
            shapes.insert(pShape);
        return shapes;
    }

    static int ListCount(CSheetDoc* pDoc, int nType) {
        CObList* pList = pDoc->GetTypeMap().Lookup(static_cast<WORD>(nType));
        return pList != nullptr ? static_cast<int>(pList->GetCount()) : 0;
    }
    // The page's first placed object, its shape selected; null when it has none or no shape.
    CKind65Element* SelectFirstPlacedObject(CSheetDoc* pDoc) {
        const CShortPtrArray& objects = Page().GetList(CDrawingPage::kKind65List);
        auto* pObject = objects.GetSize() > 0 ? static_cast<CKind65Element*>(objects.GetAt(0)) : nullptr;
        CDrawObj* pShape = pObject != nullptr ? GetObjectShape(pObject) : nullptr;
        if (pShape == nullptr)
            return nullptr;
        pDoc->Select(pShape, 2, FALSE, FALSE, TRUE);
        return pObject;
    }

    SelectionApp m_app;
    CGdiCache m_cache{15};
    std::unique_ptr<wd_gen::CGeneratedDesign> m_design;
    std::vector<std::unique_ptr<CSheetDoc>> m_docs;
    std::vector<HintView*> m_views;
    LogSinkProc m_pOldSink = nullptr;
    BOOL m_bOldBoxes = TRUE;
};

TEST_F(SheetDocTest, OpenedSheetHoldsOneShapePerElementOfEveryKindWithAMaker) {
    CSheetDoc* pDoc = Open();
    std::map<int, int> elementsOfType;
    for (CModelObject* pElement : Elements()) {
        const int nKind = KindOf(pElement);
        if (CShapeMakerTable::Get(nKind) == nullptr)
            continue;
        ASSERT_TRUE(kShapeTypeOfKind.count(nKind)) << "kind " << nKind;
        const int nType = kShapeTypeOfKind.at(nKind);
        ++elementsOfType[nType];
        CDrawObj* pShape = GetObjectShape(pElement);
        ASSERT_NE(pShape, nullptr) << "kind " << nKind;
        EXPECT_EQ(pShape->GetType(), nType) << "kind " << nKind;
        EXPECT_TRUE(pDoc->GetTypeList(static_cast<WORD>(nType)).Find(pShape) != nullptr) << "kind " << nKind;
        // A net name's shape is found by its element.
        EXPECT_EQ(pDoc->FindSymbolShape(pElement), nKind == 23 ? pShape : nullptr) << "kind " << nKind;
    }
    // The generated sheet has parts, wires, buses, net elements, connectors, every graphic kind, a
    // block and a document information object.
    for (int nType : {0xfff5, 0xfffb, 0xfff8, 0xfff9, 0xfff7, 0xffe8, 2134, 2131, 2132, 2136, 2138, 2133,
                      2137, 2141, 0xffea})
        EXPECT_GT(elementsOfType[nType], 0) << "type " << nType;
    for (const auto& [nType, nCount] : elementsOfType)
        EXPECT_EQ(ListCount(pDoc, nType), nCount) << "type " << nType;
    // Wires and buses drawn with colour '0' take the colours of their types.
    for (CPolylineElement* pWire : m_design->m_wires) {
        CDrawObj* pShape = GetObjectShape(pWire);
        ASSERT_NE(pShape, nullptr);
        EXPECT_EQ(pShape->m_nColor, pShape->GetType() == 0xfff8 ? 227 : 225);
    }
    EXPECT_FALSE(pDoc->IsModified());
    const std::vector<LPARAM> hints = m_views[0]->Hints();
    ASSERT_GE(hints.size(), 3u);
    EXPECT_EQ(std::vector<LPARAM>(hints.end() - 3, hints.end()),
              (std::vector<LPARAM>{kHintCurrentPart, kHintPageSize, 0}));
}

// A wire without points, as a damaged page may hold, gets no shape; the other wires keep theirs.
TEST_F(SheetDocTest, AWireWithoutPointsGetsNoShape) {
    CStatus status;
    auto* pEmpty = dynamic_cast<CPolylineElement*>(Page().NewPolylineElement(status));
    ASSERT_NE(pEmpty, nullptr);
    ASSERT_EQ(pEmpty->GetPointCount(), 0);
    Open();
    EXPECT_EQ(GetObjectShape(pEmpty), nullptr);
    for (CPolylineElement* pWire : m_design->m_wires)
        EXPECT_NE(GetObjectShape(pWire), nullptr);
}

// A selected property label deleted goes from its part's labels alone: the part keeps its shape,
// and nothing the deletion still uses is freed under it.
TEST_F(SheetDocTest, ADeletedPropertyLabelLeavesItsPartAndProperty) {
    CSheetDoc* pDoc = Open();
    CBoxGroupShape* pOwner = nullptr;
    for (CModelObject* pPart : m_design->m_parts)
        if (auto* pBox = dynamic_cast<CBoxGroupShape*>(GetObjectShape(pPart));
            pBox != nullptr && pBox->GetLabelsGroup() != nullptr &&
            pBox->GetLabelsGroup()->GetChildCount() > 0) {
            pOwner = pBox;
            break;
        }
    ASSERT_NE(pOwner, nullptr);
    auto* pLabel = dynamic_cast<CLabelShape*>(pOwner->GetLabelsGroup()->GetChild(0));
    ASSERT_NE(pLabel, nullptr);
    CModelObject* pPart = pLabel->m_pObject;
    CPropertyItem* pProperty = pLabel->m_pItem;
    const int nLabels = pOwner->GetLabelsGroup()->GetChildCount();
    pDoc->DeselectAll(FALSE, FALSE, TRUE);
    pDoc->Select(pLabel, 2, FALSE, FALSE, TRUE);
    CRect withLabel;
    pOwner->GetInvalidRect(&withLabel);
    m_views[0]->m_hints.clear();
    CEditScope scope(&Page());
    pDoc->DeleteSelection();
    scope.End();
    EXPECT_TRUE(Repainted(withLabel)) << "the part as it stood with the label";
    EXPECT_EQ(pDoc->GetSelectionCount(), 0);
    EXPECT_EQ(GetObjectShape(pPart), pOwner);
    EXPECT_EQ(pOwner->GetLabelsGroup()->GetChildCount(), nLabels - 1);
    EXPECT_EQ(pDoc->FindPropertyLabel(pProperty), nullptr);
    // A label that is no child of a part's labels is not taken.
    CLabelShape loose;
    loose.m_pObject = pPart;
    EXPECT_EQ(pDoc->RemoveLabelShape(&loose), 0);
}

TEST_F(SheetDocTest, ElementsWithAColourOfTheirOwnKeepIt) {
    CStatus status;
    m_design->m_wires[0]->SetColor(status, 5);
    auto* pConnector = static_cast<CConnector*>(Page().GetList(CDrawingPage::kConnectors).GetAt(0));
    pConnector->SetColor(status, 7);
    CConnector* pDefault = Page().AddConnector(status, 500, 500, 500, 530, kColorDefaultValue);
    ASSERT_NE(pDefault, nullptr);
    Open();
    EXPECT_EQ(GetObjectShape(m_design->m_wires[0])->m_nColor, 5);
    EXPECT_EQ(GetObjectShape(pConnector)->m_nColor, 7);
    // A connector of colour '0' takes its type's.
    EXPECT_EQ(GetObjectShape(pDefault)->m_nColor, 227);
}

TEST_F(SheetDocTest, AShapeWithoutADatabaseObjectIsTakenOutAndDeletedWhenTheDocumentHoldsIt) {
    CSheetDoc* pDoc = Open();
    auto* pHeld = new TestObj(CRect(0, 0, 10, 10));
    pDoc->AddObject(pHeld, FALSE, FALSE, FALSE);
    const int nObjects = pDoc->CountObjects();
    EXPECT_EQ(pDoc->RemoveShapeElement(pHeld), 1);
    EXPECT_EQ(pDoc->CountObjects(), nObjects - 1);
    TestObj loose(CRect(0, 0, 10, 10));
    EXPECT_EQ(pDoc->RemoveShapeElement(&loose), 0);
    // A picture the picture tool drew has no block on the page to take off.
    CPictureShape picture(CPoint(0, 0), CPoint(10, 10), nullptr);
    EXPECT_EQ(pDoc->RemoveShapeElement(&picture), 1);
    // Removed as an object of the sheet, it goes once and the removal says so.
    auto* pDrawn = new TestObj(CRect(0, 0, 10, 10));
    pDoc->AddObject(pDrawn, FALSE, FALSE, FALSE);
    EXPECT_EQ(pDoc->RemoveObject(pDrawn), 1);
    EXPECT_EQ(pDoc->CountObjects(), nObjects - 1);
}

// A sheet without a page takes no page's element off with a shape of it.
TEST_F(SheetDocTest, ASheetWithoutAPageRemovesNoElementsWithItsShapes) {
    Open();
    CSheetDoc pageless;
    for (const CDrawingPage::EList list :
         {CDrawingPage::kInstances, CDrawingPage::kPolylines, CDrawingPage::kKind23List,
          CDrawingPage::kConnectors, CDrawingPage::kBlockElements, CDrawingPage::kKind65List}) {
        SCOPED_TRACE(static_cast<int>(list));
        const CShortPtrArray& elements = Page().GetList(list);
        ASSERT_GT(elements.GetSize(), 0);
        const int nElements = elements.GetSize();
        CDrawObj* pShape = GetObjectShape(static_cast<CModelObject*>(elements.GetAt(0)));
        ASSERT_NE(pShape, nullptr);
        EXPECT_EQ(pageless.RemoveShapeElement(pShape), 1);
        EXPECT_EQ(elements.GetSize(), nElements);
    }
}

TEST_F(SheetDocTest, PaperSizeZeroIsStoredAsTheDefaultBeforeTheBuild) {
    // The page keeps its paper in measure units (ten drawing units to its unit length); the
    // sheet shows the default paper in drawing units, as a sheet without a page reports it. A
    // paper with either side zero takes the default as a whole.
    const CSize expected(kDefaultPaperWidth, kDefaultPaperHeight);
    const struct {
        uint32_t nUnit;
        int nWidth;
        int nHeight;
    } cases[] = {{100, 0, 0}, {50, 0, 0}, {100, 0, 4000}, {100, 4000, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.nUnit << ": " << c.nWidth << " x " << c.nHeight);
        CStatus status;
        Page().GetRecord().unitLength = c.nUnit;
        Page().SetPaperSize(status, c.nWidth, c.nHeight);
        CSheetDoc* pDoc = Open();
        const SIZE paper = Page().GetPaperSize(status);
        EXPECT_EQ(paper.cx, static_cast<LONG>(kDefaultPaperWidth * c.nUnit / 10));
        EXPECT_EQ(paper.cy, static_cast<LONG>(kDefaultPaperHeight * c.nUnit / 10));
        EXPECT_EQ(pDoc->GetPaperSize(), expected);
        CloseLast();
    }
    CSheetDoc empty;
    EXPECT_EQ(empty.GetPaperSize(), expected);
}

// The page frame on the border layer stands on the paper's edges: a new paper size moves it.
TEST_F(SheetDocTest, ANewPaperSizeRefitsThePageFrame) {
    struct Paper : CZoneFrameSheet {
        CSize GetPageSize() override { return pDoc->GetPaperSize(); }
        BOOL IsZoneFrameShown(BOOL) override { return TRUE; }
        CSheetDoc* pDoc = nullptr;
    } paper;
    paper.pDoc = Open();
    ASSERT_NE(paper.pDoc, nullptr);
    LOGFONT font{};
    font.lfHeight = -20;
    auto* pFrame =
        new CZoneFrame(&paper, font, 241, 242, CPoint(0, 0), TRUE, CPoint(50, 50), TRUE, CZonePen{},
                       CZonePen{}, CZonePen{}, TRUE, TRUE, CZonePen{}, 4, TRUE, TRUE, 3, FALSE, FALSE);
    pFrame->FitToPage();
    paper.pDoc->SetActiveLayer(kLayerSecond);
    paper.pDoc->AddObject(pFrame, FALSE, FALSE, FALSE);
    paper.pDoc->SetActiveLayer(kLayerMain);
    ASSERT_EQ(paper.pDoc->GetPageFrameShape(), pFrame);
    const CSize before = paper.pDoc->GetPaperSize();
    CStatus status;
    const SIZE stored = Page().GetPaperSize(status);
    paper.pDoc->SetPaperSize(CSize(stored.cx * 2, stored.cy));
    const CSize after = paper.pDoc->GetPaperSize();
    ASSERT_NE(after, before);
    EXPECT_EQ(pFrame->m_rect, CRect(CPoint(0, 0), after));
    EXPECT_EQ(paper.pDoc->GetActiveLayer(), kLayerMain);
    CloseLast();
}

TEST_F(SheetDocTest, DefaultColourByShapeType) {
    CSheetDoc doc;
    const std::pair<int, int> cases[] = {
        {2137, 224},   {2145, 224},   {0xfff5, 233}, {0xfffd, 233}, {0xfffe, 233}, {0xffff, 213},
        {0xfffb, 225}, {0xfff0, 225}, {0xfff2, 237}, {0xfff3, 228}, {0xfff4, 234}, {0xfff6, 234},
        {0xfff7, 227}, {0xfff8, 227}, {0xfff9, 239}, {0xfffa, 229}, {2134, 213},   {2144, 213},
    };
    for (const auto& [nType, nColor] : cases)
        EXPECT_EQ(doc.GetDefaultColor(nType), nColor) << "type " << nType;
}

// Each page-record switch has its own accessor; a sheet without a page answers 0 for all of them
// and the views' default units.
TEST_F(SheetDocTest, PageWordsAndUnitsComeFromTheSheetsPage) {
    CSheetDoc* pDoc = Open();
    const std::pair<int, int (CSheetDoc::*)() const> words[] = {
        {0, &CSheetDoc::GetPageWord128},
        {2, &CSheetDoc::GetPageWord136},
        {3, &CSheetDoc::GetPageWord140},
        {4, &CSheetDoc::GetPageWord144},
    };
    PageRecord& record = Page().GetRecord();
    for (const auto& [nSlot, read] : words) {
        for (const auto& [nOther, ignored] : words)
            record.display[nOther] = 0;
        record.display[nSlot] = 7;
        for (const auto& [nOther, readOther] : words)
            EXPECT_EQ((pDoc->*readOther)(), nOther == nSlot ? 7 : 0)
                << "set " << nSlot << ", read " << nOther;
    }
    for (const auto& [nUnit, nMetric] : {std::pair{100u, 0}, std::pair{50u, 1}}) {
        record.unitLength = nUnit;
        record.metric = nMetric;
        EXPECT_DOUBLE_EQ(pDoc->GetUnitsPerPixelX(), Page().GetUnitsPerInch()) << nUnit;
    }
    EXPECT_DOUBLE_EQ(pDoc->GetUnitsPerPixelX(), 25.4 * 10000.0 / 50);

    CSheetDoc empty;
    for (const auto& [nSlot, read] : words)
        EXPECT_EQ((empty.*read)(), 0) << nSlot;
    EXPECT_DOUBLE_EQ(empty.GetUnitsPerPixelX(), 100.0);
}

// A part shows the pins whose signal is marked visible; a signal neither visible nor hidden gets
// no pin shape on the sheet (the display shows only those marked).
TEST_F(SheetDocTest, APartShowsOnlyThePinsOfVisibleSignals) {
    auto* pPart = dynamic_cast<CElementItem*>(m_design->m_parts[0]);
    ASSERT_NE(pPart, nullptr);
    ASSERT_GE(pPart->GetPinCount(), 2);
    CStatus status;
    auto* pSignal = dynamic_cast<CSignalItem*>(pPart->GetPin(0)->GetSignal(status));
    ASSERT_NE(pSignal, nullptr);
    pSignal->SetVisibleFlag(status, 0);
    pSignal->SetFlagBit7(status, 0);
    ASSERT_EQ(pSignal->GetFlags() & (WD_SIGNAL_VISIBLE | WD_SIGNAL_HIDDEN), 0);
    Open();
    auto* pShape = dynamic_cast<CInstanceShape*>(GetObjectShape(pPart));
    ASSERT_NE(pShape, nullptr);
    EXPECT_EQ(pShape->FindPinShape(pPart->GetPin(0)), nullptr);
    EXPECT_NE(pShape->FindPinShape(pPart->GetPin(1)), nullptr);
}

// An opened sheet has its settings; a refresh of the same page keeps what they hold, another page
// starts from its own.
TEST_F(SheetDocTest, AnOpenedSheetHoldsItsSettingsAndARefreshKeepsThem) {
    CSheetDoc* pDoc = Open();
    EXPECT_EQ(pDoc->GetSetting2312(), 10);
    pDoc->SetSetting2312(20, FALSE);
    EXPECT_EQ(pDoc->GetSetting2312(), 20);
    pDoc->RefreshAll();
    EXPECT_EQ(pDoc->GetSetting2312(), 20);

    CDrawingPage second(m_design.get(), "second");
    ASSERT_TRUE(pDoc->OpenShapeRef(CShapeRef(&second, nullptr, nullptr)));
    EXPECT_EQ(pDoc->GetSetting2312(), 10);
    ASSERT_TRUE(pDoc->OpenShapeRef(CShapeRef(&Page(), nullptr, nullptr)));
}

// A design change tells a sheet of a held page that it changed, and answers that it is held; the
// design's save only renames it. A sheet of no page is told nothing.
TEST_F(SheetDocTest, ADesignChangeMarksTheSheetOfAHeldPageModified) {
    CSheetDoc* pDoc = Open();
    ASSERT_FALSE(pDoc->IsModified());
    EXPECT_TRUE(pDoc->OnAfterDesignChange(16, nullptr));
    EXPECT_FALSE(pDoc->IsModified());
    EXPECT_TRUE(pDoc->OnAfterDesignChange(13, nullptr));
    EXPECT_TRUE(pDoc->IsModified());

    CSheetDoc empty;
    EXPECT_FALSE(empty.OnAfterDesignChange(13, nullptr));
    EXPECT_FALSE(empty.IsModified());
}

// The redraw request and the sheet's settings redraw on the unit divisor hint only when asked.
TEST_F(SheetDocTest, RedrawRequestsSendTheUnitDivisorHintOnlyWithRedraw) {
    CSheetDoc* pDoc = Open();
    pDoc->RefreshSettingsCollections();
    const std::function<void(BOOL)> requests[] = {
        [&](BOOL bRedraw) { pDoc->RequestRedraw(3, 4, bRedraw); },
        [&](BOOL bRedraw) { pDoc->SetSetting2312(20, bRedraw); },
        [&](BOOL bRedraw) { pDoc->SetSetting6223(1, bRedraw); },
    };
    for (size_t i = 0; i < std::size(requests); ++i) {
        for (const BOOL bRedraw : {FALSE, TRUE}) {
            m_views[0]->m_hints.clear();
            requests[i](bRedraw);
            EXPECT_EQ(m_views[0]->Hints(),
                      bRedraw ? std::vector<LPARAM>{kHintUnitDivisor} : std::vector<LPARAM>{})
                << "request " << i << " redraw " << bRedraw;
        }
    }
    EXPECT_EQ(pDoc->GetSetting2312(), 20);
}

// A design of the second format keeps setting 6223 itself, as a yes or no; a design of the first
// format only in the sheet's design settings.
TEST_F(SheetDocTest, Setting6223IsTheDesignsOwnInTheSecondFormat) {
    CSheetDoc* pModelSheet = Open();
    pModelSheet->RefreshSettingsCollections();
    pModelSheet->SetSetting6223(5, FALSE);
    EXPECT_EQ(pModelSheet->GetSetting6223(), 5);

    CModelEngine engine;
    CAltFormatDocument design(&engine, "mem:alt");
    wd_test::CDocumentRefOwner owner(&design);
    CDrawingPage page(&owner, "S1");
    CSheetDoc* pSheet = Open(nullptr, &page);
    pSheet->RefreshSettingsCollections();
    CStatus status;
    for (const auto& [nValue, nStored] : {std::pair{5, 1}, std::pair{0, 0}, std::pair{-1, 1}}) {
        pSheet->SetSetting6223(nValue, FALSE);
        EXPECT_EQ(design.GetSettingValue(), nStored) << nValue;
        EXPECT_EQ(pSheet->GetSetting6223(), nStored) << nValue;
    }
    // Changed in the design (its information page), the sheet answers the design's value.
    design.SetSettingValue(status, 0);
    EXPECT_EQ(pSheet->GetSetting6223(), 0);
    CloseLast();
}

TEST_F(SheetDocTest, SyncAfterAnEditChangesOnlyTheTouchedShapesAndSelectsNewOnes) {
    // Connected as a page read from a file is: the edit's rebuild then joins only what it touched.
    CStatus rebuilt;
    CEditSession::Rebuild(&Page(), rebuilt, TRUE);
    CSheetDoc* pDoc = Open();
    const std::set<CDrawObj*> before = AllShapes(pDoc);
    CKind13Element* pPart = m_design->m_parts[1];
    auto* pPartShape = dynamic_cast<CInstanceShape*>(GetObjectShape(pPart));
    ASSERT_NE(pPartShape, nullptr);
    const CRect partBody = pPartShape->GetBody();
    std::map<CDrawObj*, CRect> rects;
    for (CDrawObj* pShape : before)
        rects[pShape] = pShape->m_rect;

    CStatus status;
    CEditScope scope(&Page());
    pPart->MoveBy(status, 0, 1000);
    ASSERT_FALSE(status.IsFailure());
    const POINT points[] = {{5000, 5000}, {5100, 5000}};
    auto* pWire = static_cast<CPolylineElement*>(Page().AddWireFromPoints(status, points, 2, 48));
    ASSERT_NE(pWire, nullptr);
    pDoc->SyncShapes(TRUE);

    EXPECT_EQ(GetObjectShape(pPart), pPartShape);
    CRect moved = partBody;
    moved.OffsetRect(0, 1000);
    EXPECT_TRUE(pPartShape->GetBody() == moved);
    CDrawObj* pWireShape = GetObjectShape(pWire);
    ASSERT_NE(pWireShape, nullptr);
    EXPECT_EQ(pWireShape->GetType(), 0xfffb);
    EXPECT_EQ(pWireShape->m_nColor, 225);
    EXPECT_FALSE(static_cast<CPointListShape*>(pWireShape)->IsRanged());
    EXPECT_EQ(pDoc->GetSingle(FALSE), pWireShape);
    // Every other shape is the one it was, where it was.
    const std::set<CDrawObj*> after = AllShapes(pDoc);
    for (CDrawObj* pShape : before) {
        ASSERT_TRUE(after.count(pShape));
        if (pShape != pPartShape) {
            EXPECT_EQ(pShape->m_rect, rects[pShape]);
        }
    }
    // A second update of the same records makes nothing twice.
    const size_t nCount = after.size();
    pDoc->SyncShapes(TRUE);
    EXPECT_EQ(AllShapes(pDoc).size(), nCount);
    // A part copied on the page gets its shape, which marks the sheet modified.
    pDoc->SetModifiedFlag(FALSE);
    CModelObject* pCopy = Page().CopyElement13(pPart, status, 0, 2000);
    ASSERT_NE(pCopy, nullptr);
    pDoc->SyncShapes(TRUE);
    EXPECT_NE(dynamic_cast<CInstanceShape*>(GetObjectShape(pCopy)), nullptr);
    EXPECT_TRUE(pDoc->IsModified());
    scope.End();
}

// A connector made by an edit gets its shape, and the views repaint where it stands.
TEST_F(SheetDocTest, ANewConnectorsShapeIsRepaintedOnceMade) {
    CSheetDoc* pDoc = Open();
    CEditScope scope(&Page());
    CStatus status;
    CConnector* pConnector = Page().AddConnector(status, 500, 500, 500, 530, kColorDefaultValue);
    ASSERT_NE(pConnector, nullptr);
    m_views[0]->m_hints.clear();
    pDoc->SyncShapes(FALSE);
    CDrawObj* pShape = GetObjectShape(pConnector);
    ASSERT_NE(pShape, nullptr);
    CRect shown;
    pShape->GetInvalidRect(&shown);
    EXPECT_TRUE(Repainted(shown));
    scope.End();
}

// A wire whose points an edit moves keeps its shape, and the views repaint where it stood as
// well as where it now stands.
TEST_F(SheetDocTest, AMovedWireIsRepaintedWhereItStoodAndWhereItStands) {
    CSheetDoc* pDoc = Open();
    CPolylineElement* pWire = m_design->m_wires[0];
    CDrawObj* pShape = GetObjectShape(pWire);
    ASSERT_NE(pShape, nullptr);
    CRect before;
    pShape->GetInvalidRect(&before);
    CEditScope scope(&Page());
    std::vector<POINT> offsets(static_cast<size_t>(pWire->GetPointCount()), POINT{0, 3000});
    ASSERT_FALSE(pWire->OffsetPoints(0, offsets.data(), static_cast<int>(offsets.size())).IsFailure());
    m_views[0]->m_hints.clear();
    pDoc->SyncShapes(FALSE);
    ASSERT_EQ(GetObjectShape(pWire), pShape);
    CRect after;
    pShape->GetInvalidRect(&after);
    ASSERT_NE(after, before);
    EXPECT_TRUE(Repainted(before)) << "where it stood";
    EXPECT_TRUE(Repainted(after)) << "where it stands";
    scope.End();
}

// A wire's and a bus's shapes are found by their element; an element of no point list finds none.
TEST_F(SheetDocTest, PointListShapesAreFoundByTheirWireOrBus) {
    CSheetDoc* pDoc = Open();
    const CShortPtrArray& lists = Page().GetList(CDrawingPage::kPolylines);
    std::set<WORD> types;
    for (int i = 0; i < lists.GetSize(); ++i) {
        auto* pList = static_cast<CModelObject*>(lists.GetAt(i));
        CPointListShape* pShape = pDoc->FindPointListShape(pList);
        ASSERT_NE(pShape, nullptr) << i;
        EXPECT_EQ(pShape->GetPointList(), pList) << i;
        types.insert(static_cast<WORD>(pShape->GetType()));
    }
    EXPECT_EQ(types, (std::set<WORD>{kListPointList, kListRangePointList}));
    EXPECT_EQ(pDoc->FindPointListShape(
                  static_cast<CModelObject*>(Page().GetList(CDrawingPage::kConnectors).GetAt(0))),
              nullptr);
}

TEST_F(SheetDocTest, DeletingShapesRemovesTheirElements) {
    struct Case {
        const char* name;
        CDrawingPage::EList list;
        int nIndex;
    };
    const Case cases[] = {
        {"part", CDrawingPage::kInstances, 0},         {"wire", CDrawingPage::kPolylines, 0},
        {"net element", CDrawingPage::kKind23List, 0}, {"connector", CDrawingPage::kConnectors, 0},
        {"graphic", CDrawingPage::kBlockElements, 0},  {"object", CDrawingPage::kKind65List, 0},
    };
    CSheetDoc* pDoc = Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CShortPtrArray& list = Page().GetList(c.list);
        ASSERT_GT(list.GetSize(), c.nIndex);
        auto* pElement = static_cast<CModelObject*>(list.GetAt(c.nIndex));
        CDrawObj* pShape = GetObjectShape(pElement);
        ASSERT_NE(pShape, nullptr);
        const int nElements = list.GetSize();
        const int nType = pShape->GetType();
        const int nShapes = ListCount(pDoc, nType);
        CEditScope scope(&Page());
        pDoc->DeselectAll(FALSE, FALSE, TRUE);
        pDoc->Select(pShape, 2, FALSE, FALSE, TRUE);
        pDoc->DeleteSelection();
        EXPECT_EQ(list.GetSize(), nElements - 1);
        EXPECT_EQ(ListCount(pDoc, nType), nShapes - 1);
        EXPECT_EQ(pDoc->GetSelectionCount(), 0);
        scope.End();
    }
}

TEST_F(SheetDocTest, AGroupRemovesTheElementsOfEachChildAndAPartlyCutWireKeepsItsShape) {
    CSheetDoc* pDoc = Open();
    CPolylineElement* pWire = nullptr;
    for (CPolylineElement* pCandidate : m_design->m_wires)
        if (pWire == nullptr && pCandidate->Kind() == 20 && pCandidate->GetPointCount() >= 4)
            pWire = pCandidate;
    ASSERT_NE(pWire, nullptr);
    auto* pWireShape = dynamic_cast<CPointListShape*>(GetObjectShape(pWire));
    auto* pNet = static_cast<CModelObject*>(Page().GetList(CDrawingPage::kKind23List).GetAt(0));
    CDrawObj* pNetShape = GetObjectShape(pNet);
    ASSERT_NE(pWireShape, nullptr);
    ASSERT_NE(pNetShape, nullptr);
    ASSERT_GE(pWireShape->GetSegmentCount(), 3);
    const int nWires = Page().GetList(CDrawingPage::kPolylines).GetSize();
    const int nNets = Page().GetList(CDrawingPage::kKind23List).GetSize();
    const int nNetShapes = ListCount(pDoc, 0xfff9);

    CEditScope scope(&Page());
    // Only the middle segment is marked deleted: the wire is cut there, not removed.
    pWireShape->m_nSelect = 1;
    pWireShape->GetSegment(1)->m_nSelect = 1;
    CDrawGroup group(CPoint(0, 0), CPoint(0, 0));
    group.AddChild(pWireShape);
    group.AddChild(pNetShape);
    const int nResult = pDoc->RemoveShapeElement(&group);
    group.DetachChild(pNetShape);
    group.DetachChild(pWireShape);
    EXPECT_EQ(nResult, 0) << "the cut wire's 0 stands: the net element's step names no result";
    EXPECT_EQ(Page().GetList(CDrawingPage::kKind23List).GetSize(), nNets - 1);
    EXPECT_EQ(Page().GetList(CDrawingPage::kPolylines).GetSize(), nWires + 1);

    pWireShape->GetSegment(1)->m_nSelect = 0;
    pDoc->SyncShapes(FALSE);
    EXPECT_EQ(ListCount(pDoc, 0xfff9), nNetShapes - 1);
    EXPECT_EQ(GetObjectShape(pWire), pWireShape);
    EXPECT_EQ(ListCount(pDoc, 0xfffb) + ListCount(pDoc, 0xfff8), nWires + 1);
    scope.End();
}

// The placed objects' shapes leave and come back with the switch that shows them (the page
// setup's display switch, printing's own); the objects themselves stay on the page.
TEST_F(SheetDocTest, HiddenObjectShapesLeaveTheirObjectsOnThePage) {
    CSheetDoc* pDoc = Open();
    const CShortPtrArray& objects = Page().GetList(CDrawingPage::kKind65List);
    CKind65Element* pObject = SelectFirstPlacedObject(pDoc);
    ASSERT_NE(pObject, nullptr);
    const int nObjects = objects.GetSize();
    pDoc->RemoveObjectShapes();
    ASSERT_EQ(objects.GetSize(), nObjects) << "the objects stay on the page";
    EXPECT_EQ(objects.GetAt(0), pObject);
    EXPECT_EQ(GetObjectShape(pObject), nullptr);
    EXPECT_EQ(ListCount(pDoc, kListObject), 0);
    EXPECT_EQ(pDoc->GetSelectionCount(), 0);
    pDoc->AddObjectShapes();
    EXPECT_EQ(ListCount(pDoc, kListObject), objects.GetSize());
}

// A placed object's change makes its shape anew, in the old one's place of the sheet's list and
// in its selection.
// A placed block moved on the page keeps its shape, which goes with it to the new place.
TEST_F(SheetDocTest, AMovedBlocksShapeFollowsItsElement) {
    CSheetDoc* pDoc = Open();
    auto* pBlock = dynamic_cast<CTableElement*>(m_design->m_pBlock);
    ASSERT_NE(pBlock, nullptr);
    CDrawObj* pShape = GetObjectShape(pBlock);
    ASSERT_NE(pShape, nullptr);
    const CRect before = pShape->m_rect;
    CEditScope scope(&Page());
    CStatus status;
    pBlock->MoveBy(status, 0, 100);
    ASSERT_FALSE(status.IsFailure());
    pDoc->SyncShapes(FALSE);
    scope.End();
    ASSERT_EQ(GetObjectShape(pBlock), pShape);
    EXPECT_GT(pShape->m_rect.top, before.top);
    EXPECT_EQ(pShape->m_rect.left, before.left);
    EXPECT_EQ(pShape->m_rect.Height(), before.Height());
}

TEST_F(SheetDocTest, AChangedPlacedObjectsNewShapeTakesTheOldOnesPlace) {
    CSheetDoc* pDoc = Open();
    CKind65Element* pObject = SelectFirstPlacedObject(pDoc);
    ASSERT_NE(pObject, nullptr);
    const int nShapes = ListCount(pDoc, kListObject);
    CEditScope scope(&Page());
    CStatus status;
    pObject->MoveBy(status, 0, 100);
    ASSERT_FALSE(status.IsFailure());
    pDoc->SyncShapes(FALSE);
    CDrawObj* pNew = GetObjectShape(pObject);
    ASSERT_NE(pNew, nullptr);
    EXPECT_EQ(ListCount(pDoc, kListObject), nShapes);
    EXPECT_EQ(pDoc->GetSingle(FALSE), pNew);
    scope.End();
}

// A placed object that asks to be placed goes to the far corner of the printable area with the
// margins, less twice the margins again.
TEST_F(SheetDocTest, APlacedObjectGoesToTheFarCornerInsideTheMargins) {
    CSheetDoc* pDoc = Open();
    const CShortPtrArray& objects = Page().GetList(CDrawingPage::kKind65List);
    ASSERT_GT(objects.GetSize(), 0);
    auto* pObject = static_cast<CKind65Element*>(objects.GetAt(0));
    CStatus status;
    Page().SetHorizontalMargin(status, 20);
    Page().SetVerticalMargin(status, 10);
    ASSERT_FALSE(status.IsFailure());
    pObject->SetWord(1);
    CEditScope scope(&Page());
    pDoc->PlaceObjectShapes();
    const SIZE paper = Page().GetPrintableArea(false);
    const RECT rect = pObject->GetBounds(status);
    const double scale = Page().GetRoundedScale();
    EXPECT_EQ(pObject->GetX(), paper.cx - 4 * 20 - std::lround(scale * (rect.right - rect.left)));
    EXPECT_EQ(pObject->GetY(), paper.cy - 4 * 10 - std::lround(scale * (rect.bottom - rect.top)));
    scope.End();
}

// A shape of no element in a group only leaves with it: the group's removal goes on.
TEST_F(SheetDocTest, AGroupWithAShapeOfNoElementIsRemovedWithIt) {
    CSheetDoc* pDoc = Open();
    auto* pNet = static_cast<CModelObject*>(Page().GetList(CDrawingPage::kKind23List).GetAt(0));
    CDrawObj* pNetShape = GetObjectShape(pNet);
    ASSERT_NE(pNetShape, nullptr);
    const int nNets = Page().GetList(CDrawingPage::kKind23List).GetSize();
    CDrawRectObj loose(CPoint(0, 0), CPoint(10, 10), 40, 0, PS_SOLID, BS_NULL, 0);
    CEditScope scope(&Page());
    CDrawGroup group(CPoint(0, 0), CPoint(0, 0));
    group.AddChild(pNetShape);
    group.AddChild(&loose);
    EXPECT_EQ(pDoc->RemoveShapeElement(&group), 1);
    group.DetachChild(&loose);
    group.DetachChild(pNetShape);
    EXPECT_EQ(Page().GetList(CDrawingPage::kKind23List).GetSize(), nNets - 1);
    pDoc->SyncShapes(FALSE);
    scope.End();
}

TEST_F(SheetDocTest, DuplicatingAConnectorOrAGraphicLeavesItsCopySelected) {
    const struct {
        const char* what;
        CDrawingPage::EList list;
        CPoint offset;
    } cases[] = {{"connector", CDrawingPage::kConnectors, CPoint(0, 30)},
                 {"graphic", CDrawingPage::kBlockElements, CPoint(0, 30)},
                 {"graphic sideways", CDrawingPage::kBlockElements, CPoint(30, 0)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CSheetDoc* pDoc = Open();
        const CShortPtrArray& elements = Page().GetList(c.list);
        CDrawObj* pShape = GetObjectShape(static_cast<CModelObject*>(elements.GetAt(0)));
        ASSERT_NE(pShape, nullptr);
        const int nElements = elements.GetSize();
        CEditScope scope(&Page());
        pDoc->Select(pShape, 2, FALSE, FALSE, TRUE);
        pDoc->DuplicateSelectionBy(c.offset);
        EXPECT_EQ(elements.GetSize(), nElements + 1);
        CDrawObj* pCopy = pDoc->GetSingle(FALSE);
        ASSERT_NE(pCopy, nullptr);
        EXPECT_NE(pCopy, pShape);
        EXPECT_EQ(pCopy->GetType(), pShape->GetType());
        EXPECT_TRUE(pDoc->IsModified());
        scope.End();
        CloseLast();
    }
}

// A property's label on the sheet is found by its property; a property without one finds none.
TEST_F(SheetDocTest, APropertysLabelIsFoundByItsPropertyOnly) {
    CSheetDoc* pDoc = Open();
    CPropertyItem first(nullptr), second(nullptr), other(nullptr);
    std::vector<CLabelShape*> labels;
    for (CPropertyItem* pItem : {&first, &second}) {
        labels.push_back(new CLabelShape);
        labels.back()->m_pItem = pItem;
        pDoc->CDrawingDoc::AddObject(labels.back(), FALSE, FALSE, FALSE);
    }
    EXPECT_EQ(pDoc->FindPropertyLabel(&first), labels[0]);
    EXPECT_EQ(pDoc->FindPropertyLabel(&second), labels[1]);
    EXPECT_EQ(pDoc->FindPropertyLabel(&other), nullptr);
    for (CLabelShape* pLabel : labels) {
        pDoc->UnindexObject(pLabel);
        delete pLabel;
    }
}

// A group's duplicate copies the element of every shape in it, the last one too.
TEST_F(SheetDocTest, DuplicatingAGroupCopiesTheElementsOfAllItsShapes) {
    CSheetDoc* pDoc = Open();
    const CShortPtrArray& elements = Page().GetList(CDrawingPage::kBlockElements);
    ASSERT_GE(elements.GetSize(), 2);
    const int nElements = elements.GetSize();
    CEditScope scope(&Page());
    for (int i = 0; i < 2; ++i) {
        CDrawObj* pShape = GetObjectShape(static_cast<CModelObject*>(elements.GetAt(i)));
        ASSERT_NE(pShape, nullptr);
        pDoc->Select(pShape, 2, FALSE, FALSE, TRUE);
    }
    ASSERT_TRUE(pDoc->CanGroupSelection());
    pDoc->GroupSelection();
    ASSERT_NE(dynamic_cast<CDrawGroup*>(pDoc->GetSingle(FALSE)), nullptr);
    CRect marked = pDoc->GetSingle(FALSE)->m_rect;
    marked.NormalizeRect();
    m_views.back()->m_hints.clear();
    pDoc->DuplicateSelectionBy(CPoint(0, 30));
    EXPECT_EQ(elements.GetSize(), nElements + 2);
    // The group's marks are repainted away as the copy takes the selection.
    const std::vector<RecordedHint>& hints = m_views.back()->m_hints;
    EXPECT_TRUE(std::any_of(hints.begin(), hints.end(), [&](const RecordedHint& hint) {
        CRect common;
        return hint.lHint == kHintRepaintRect && common.IntersectRect(&hint.rect, &marked) &&
               common == marked;
    }));
    scope.End();
}

// Deleting the highlighted block ends the highlight; deleting anything else keeps it.
// The block a highlight starts on and the one it leaves are repainted as they now look.
TEST_F(SheetDocTest, AHighlightRepaintsTheBlockItStartsOnAndTheOneItLeaves) {
    CSheetDoc* pDoc = Open();
    auto* pBlock = dynamic_cast<CPlacedShape*>(GetObjectShape(m_design->m_pBlock));
    ASSERT_NE(pBlock, nullptr);
    for (CPlacedShape* pHighlight : {pBlock, static_cast<CPlacedShape*>(nullptr)}) {
        SCOPED_TRACE(pHighlight != nullptr ? "start" : "leave");
        m_views[0]->m_hints.clear();
        pDoc->SetHighlight(pHighlight);
        CRect area;
        pBlock->GetInvalidRect(&area);
        EXPECT_TRUE(Repainted(area));
    }
}

TEST_F(SheetDocTest, DeletingTheHighlightedBlockEndsTheHighlight) {
    CSheetDoc* pDoc = Open();
    auto* pBlock = dynamic_cast<CPlacedShape*>(GetObjectShape(m_design->m_pBlock));
    CDrawObj* pWire = GetObjectShape(m_design->m_wires[0]);
    ASSERT_NE(pBlock, nullptr);
    ASSERT_NE(pWire, nullptr);
    pDoc->SetHighlight(pBlock);
    CEditScope scope(&Page());
    pDoc->Select(pWire, 2, FALSE, FALSE, TRUE);
    pDoc->DeleteSelection();
    EXPECT_EQ(pDoc->GetHighlight(), pBlock);
    pDoc->Select(pBlock, 2, FALSE, FALSE, TRUE);
    pDoc->DeleteSelection();
    EXPECT_EQ(pDoc->GetHighlight(), nullptr);
    scope.End();
}

TEST_F(SheetDocTest, PiecesGroupOnlyAmongThemselves) {
    CSheetDoc* pDoc = Open();
    auto add = [&](int nType) {
        auto* pObj = new TestObj(CRect(10, 10, 20, 20), nType);
        pDoc->CDrawingDoc::AddObject(pObj, FALSE, FALSE, FALSE);
        return pObj;
    };
    TestObj* pPieceA = add(kListPiece);
    TestObj* pPieceB = add(kListPiece);
    TestObj* pRect = add(kTypeRect);
    auto select = [&](std::initializer_list<CDrawObj*> objects) {
        pDoc->DeselectAll(FALSE, FALSE, TRUE);
        for (CDrawObj* pObj : objects)
            pDoc->Select(pObj, 2, FALSE, FALSE, TRUE);
        return pDoc->CanGroupSelection();
    };
    EXPECT_TRUE(select({pPieceA, pPieceB}));
    EXPECT_FALSE(select({pPieceA, pRect}));
    EXPECT_FALSE(select({pRect}));
    EXPECT_TRUE(select({pRect, add(kTypeLine)}));
    // A group that holds a piece groups with nothing.
    CDrawGroup* pGroup = new CDrawGroup(CPoint(0, 0), CPoint(30, 30));
    pDoc->UnindexObject(pPieceB);
    pGroup->AddChild(pPieceB);
    pDoc->CDrawingDoc::AddObject(pGroup, FALSE, FALSE, FALSE);
    EXPECT_FALSE(select({pGroup, pRect}));
    // One without a piece groups like any shape.
    auto* pPlain = new CDrawGroup(CPoint(40, 0), CPoint(60, 30));
    pPlain->AddChild(new TestObj(CRect(40, 0, 50, 10), kTypeRect));
    pPlain->AddChild(new TestObj(CRect(50, 0, 60, 10), kTypeLine));
    pDoc->CDrawingDoc::AddObject(pPlain, FALSE, FALSE, FALSE);
    EXPECT_TRUE(select({pPlain, pRect}));
    pDoc->DeselectAll(FALSE, FALSE, TRUE);
    pDoc->UnindexObject(pPlain);
    delete pPlain;
    // Deleting a shape inside a group takes the group apart first.
    pDoc->DeselectAll(FALSE, FALSE, TRUE);
    pDoc->UnindexObject(pGroup);
    pGroup->DetachChild(pPieceB);
    pDoc->CDrawingDoc::AddObject(pPieceB, FALSE, FALSE, FALSE);
    pDoc->UnindexObject(pRect);
    pGroup->AddChild(pRect);
    pDoc->CDrawingDoc::AddObject(pGroup, FALSE, FALSE, FALSE);
    pDoc->Select(pGroup, 2, FALSE, FALSE, TRUE);
    EXPECT_EQ(pDoc->DeleteShape(pRect), 1);
    EXPECT_EQ(pDoc->GetTypeMap().Lookup(kTypeGroup)->GetCount(), 0);
    EXPECT_EQ(pDoc->GetSelectionCount(), 0);
}

TEST_F(SheetDocTest, KeepingACommandOpensThePagesCaptureAndMarksTheSheet) {
    CSheetDoc* pDoc = Open();
    ASSERT_FALSE(pDoc->IsModified());
    pDoc->SetLastCommand(pDoc->NewDeleteCommand(nullptr, TRUE));
    EXPECT_TRUE(CEditSession::IsOpen(&Page()));
    EXPECT_TRUE(pDoc->IsModified());
    pDoc->SetLastCommand(nullptr);
    EXPECT_EQ(pDoc->GetLastCommand(), nullptr);
}

TEST_F(SheetDocTest, SheetShownThroughAnInstanceContextRefusesEdits) {
    NoContext context;
    CSheetDoc* pDoc = Open(&context);
    EXPECT_EQ(m_views[0]->Hints().back(), kHintInstanceSheet);
    EXPECT_TRUE(pDoc->IsReadOnly());
    CDrawObj* pShape = GetObjectShape(m_design->m_parts[0]);
    ASSERT_NE(pShape, nullptr);
    const CRect rect = pShape->m_rect;
    const int nParts = Page().GetList(CDrawingPage::kInstances).GetSize();
    pDoc->Select(pShape, 2, FALSE, FALSE, TRUE);
    CEditScope scope(&Page());
    pDoc->MoveSelectionBy(CPoint(100, 0));
    pDoc->RotateSelection(90, CPoint(0, 0), 0);
    pDoc->MirrorSelection(TRUE, FALSE, CPoint(0, 0), 0);
    pDoc->ResizeSelection(5, CPoint(100, 50), nullptr, 0);
    pDoc->DuplicateSelectionBy(CPoint(100, 0));
    pDoc->DeleteSelection();
    EXPECT_EQ(Page().GetList(CDrawingPage::kInstances).GetSize(), nParts);
    EXPECT_EQ(pShape->m_rect, rect);
    EXPECT_TRUE(CEditSession::GetCapture(&Page()).changed.IsEmpty());
    EXPECT_FALSE(pDoc->IsModified());
    // Its copy is the picture only.
    COleDataSource source;
    pDoc->FillClipboard(&source);
    EXPECT_TRUE(source.HasFormat(CF_METAFILEPICT));
    EXPECT_FALSE(source.HasFormat(GetSheetClipboardFormat()));
    scope.End();
}

TEST_F(SheetDocTest, PathsAndForeignRecordsOpenNothing) {
    CSheetDoc doc;
    EXPECT_FALSE(doc.OnOpenRequest(CDocOpenRequest("/etc/passwd")));
    CShapeRef none(nullptr, nullptr, nullptr);
    EXPECT_FALSE(doc.OnOpenRequest(CDocOpenRequest(&none)));
    CSheetDoc foreign;
    EXPECT_FALSE(doc.OnOpenRequest(CDocOpenRequest(&foreign)));
    EXPECT_EQ(doc.GetPage(), nullptr);
}

class SheetClipboardTest : public SheetDocTest {
protected:
    // The private block of a copy of the selection.
    std::vector<BYTE> CopyBlock(CSheetDoc* pDoc) {
        COleDataSource source;
        pDoc->FillClipboard(&source);
        EXPECT_TRUE(source.HasFormat(CF_METAFILEPICT));
        HGLOBAL hBlock = source.CopyGlobalData(GetSheetClipboardFormat());
        if (hBlock == nullptr)
            return {};
        const auto* pBytes = static_cast<const BYTE*>(GlobalLock(hBlock));
        std::vector<BYTE> bytes(pBytes, pBytes + GlobalSize(hBlock));
        GlobalUnlock(hBlock);
        GlobalFree(hBlock);
        return bytes;
    }

    void SelectCopySet(CSheetDoc* pDoc) {
        pDoc->DeselectAll(FALSE, FALSE, TRUE);
        for (CModelObject* pElement :
             {static_cast<CModelObject*>(m_design->m_parts[0]),
              static_cast<CModelObject*>(m_design->m_wires[0]),
              static_cast<CModelObject*>(Page().GetList(CDrawingPage::kKind23List).GetAt(0)),
              static_cast<CModelObject*>(Page().GetList(CDrawingPage::kConnectors).GetAt(0))})
            pDoc->Select(GetObjectShape(pElement), 2, FALSE, FALSE, TRUE);
    }

    std::vector<int> ListSizes(CDrawingPage* pPage = nullptr) {
        std::vector<int> sizes;
        for (int list = 0; list < CDrawingPage::kListCount; ++list)
            sizes.push_back((pPage != nullptr ? *pPage : Page())
                                .GetList(static_cast<CDrawingPage::EList>(list))
                                .GetSize());
        return sizes;
    }
};

TEST_F(SheetClipboardTest, CopiedRecordsPasteBackAsNewSelectedShapes) {
    CSheetDoc* pDoc = Open();
    SelectCopySet(pDoc);
    const std::vector<BYTE> block = CopyBlock(pDoc);
    ASSERT_FALSE(block.empty());
    EXPECT_EQ(block.back(), 0); // the end marker

    CSheetRecordBlock parsed(&m_design->Document());
    ASSERT_FALSE(parsed.Parse(block.data(), block.size()).IsFailure());
    EXPECT_EQ(parsed.GetElementCount(), 4);

    // Into another sheet of the design, which starts empty.
    CDrawingPage second(m_design.get(), "second");
    CSheetDoc* pSecond = Open(nullptr, &second);
    ASSERT_TRUE(pSecond->PasteSheetRecords(block.data(), block.size()));
    for (CDrawingPage::EList list : {CDrawingPage::kInstances, CDrawingPage::kPolylines,
                                     CDrawingPage::kKind23List, CDrawingPage::kConnectors})
        EXPECT_EQ(second.GetList(list).GetSize(), 1) << "list " << list;
    EXPECT_EQ(pSecond->GetSelectionCount(), 4);
    EXPECT_TRUE(pSecond->IsModified());
    CloseLast();

    // The same through a data object; a read-only sheet takes nothing either way.
    COleDataSource source;
    pDoc->FillClipboard(&source);
    COleDataObject data;
    data.Attach(&source);
    CDrawingPage third(m_design.get(), "third");
    NoContext context;
    CSheetDoc* pSeen = Open(&context, &third);
    EXPECT_FALSE(pSeen->PasteSheetRecords(&data));
    EXPECT_FALSE(pSeen->PasteSheetRecords(block.data(), block.size()));
    EXPECT_EQ(third.GetList(CDrawingPage::kInstances).GetSize(), 0);
    CloseLast();
    EXPECT_TRUE(Open(nullptr, &third)->PasteSheetRecords(&data));
    EXPECT_EQ(third.GetList(CDrawingPage::kInstances).GetSize(), 1);
    // A data object that names the sheet format but holds no block pastes nothing.
    COleDataSource named;
    named.CacheGlobalData(GetSheetClipboardFormat(), nullptr);
    COleDataObject hollow;
    hollow.Attach(&named);
    EXPECT_FALSE(pDoc->PasteSheetRecords(&hollow));
    CloseLast();
}

// A placed object pasted into a sheet comes in as the selection, like the other shapes.
TEST_F(SheetClipboardTest, APastedPlacedObjectIsTheNewSelection) {
    CModelEngine engine;
    wd_gen::CGeneratedHierarchy hierarchy(engine, wd_gen::CHierarchyShape());
    CStoredItemContainer* pDefinition = hierarchy.Definition(0);
    ASSERT_NE(pDefinition, nullptr);
    CStatus status;
    CDrawingPage* pPage = pDefinition->LoadItem(0, status);
    ASSERT_NE(pPage, nullptr);
    ASSERT_GT(pPage->GetList(CDrawingPage::kKind65List).GetSize(), 0);
    CMemFile file;
    ASSERT_FALSE(WriteSheetRecords(
                     &file, {static_cast<CModelObject*>(pPage->GetList(CDrawingPage::kKind65List).GetAt(0))})
                     .IsFailure());
    std::vector<BYTE> bytes(static_cast<size_t>(file.GetLength()));
    file.SeekToBegin();
    file.Read(bytes.data(), static_cast<UINT>(bytes.size()));

    CDrawingPage target(pDefinition, "target");
    CSheetDoc* pDoc = Open(nullptr, &target);
    ASSERT_TRUE(pDoc->PasteSheetRecords(bytes.data(), bytes.size()));
    const CShortPtrArray& pasted = target.GetList(CDrawingPage::kKind65List);
    ASSERT_EQ(pasted.GetSize(), 1);
    CDrawObj* pShape = GetObjectShape(static_cast<CModelObject*>(pasted.GetAt(0)));
    ASSERT_NE(pShape, nullptr);
    EXPECT_EQ(pDoc->GetSingle(FALSE), pShape);
    CloseLast();
}

// A stored circuit placed from a library travels as the records of its first page's elements,
// every list of the page walked; anything but a stored container is refused.
TEST(StoredCircuitRecords, AStoredCircuitGoesAsItsFirstPagesRecords) {
    CModelEngine engine;
    wd_gen::CHierarchyShape shape;
    shape.nLevels = 2;
    shape.nInstances = 3;
    shape.bParts = true;
    wd_gen::CGeneratedHierarchy hierarchy(engine, shape);
    ASSERT_NE(hierarchy.Document(), nullptr);
    CStoredItemContainer* pDefinition = hierarchy.Definition(0);
    CStatus status;
    CDrawingPage* pPage = pDefinition->LoadItem(0, status);
    ASSERT_NE(pPage, nullptr);
    std::set<int> lists;
    int nExpected = 0;
    for (int list = 0; list < CDrawingPage::kListCount; ++list) {
        const CShortPtrArray& items = pPage->GetList(static_cast<CDrawingPage::EList>(list));
        for (int i = 0; i < items.GetSize(); ++i) {
            if (IsSheetRecordKind(KindOf(static_cast<CModelObject*>(items.GetAt(i))))) {
                lists.insert(list);
                ++nExpected;
            }
        }
    }
    ASSERT_GE(lists.size(), 2u) << "records of more than one list";

    CMemFile file;
    ASSERT_FALSE(WriteStoredCircuitRecords(pDefinition, &file).IsFailure());
    const auto nBytes = static_cast<UINT>(file.GetLength());
    std::vector<BYTE> bytes(nBytes);
    file.SeekToBegin();
    ASSERT_EQ(file.Read(bytes.data(), nBytes), nBytes);
    CSheetRecordBlock block(hierarchy.Document());
    ASSERT_FALSE(block.Parse(bytes.data(), bytes.size()).IsFailure());
    EXPECT_EQ(block.GetElementCount(), nExpected);

    CMemFile other;
    EXPECT_EQ(WriteStoredCircuitRecords(pPage, &other).GetCode(), WD_E_NOT_FOUND);
    EXPECT_EQ(other.GetLength(), 0u);
}

// A pasted net name whose own definition carries a name (as a block of the clipboard may give
// it) takes the document's copy of that name; the duplicate made for the paste goes with the
// paste, which the leak check of the sanitizer build sees.
TEST_F(SheetClipboardTest, ANetNamesNamedOwnDefinitionLeavesNothingBehindItsPaste) {
    const BYTE block[] = {
        0x17, 0x00, 0x00, 0x02, 0x00, 0x4e, 0x30, 0x00, 0x0d, 0x00, 0x6d, 0x65, 0x6d, 0x3a, 0x67, 0x65,
        0x6e, 0x65, 0x72, 0x61, 0x74, 0x65, 0x64, 0xa3, 0x00, 0x00, 0x00, 0x45, 0x54, 0x53, 0x59, 0x4d,
        0x00, 0x0f, 0x00, 0x00, 0x00, 0xf6, 0xff, 0xb4, 0x00, 0x6e, 0x00, 0x30, 0x00, 0x17, 0x00, 0x00,
        0x00, 0x18, 0x18, 0x00, 0x00, 0x06, 0x00, 0x4e, 0x45, 0x54, 0x53, 0x59, 0x4d, 0x00, 0x0d, 0x00,
        0x6d, 0x65, 0x65, 0x3a, 0x67, 0x65, 0x6e, 0x65, 0x72, 0x61, 0x74, 0x65, 0x64, 0x00, 0x30, 0x00,
        0x00, 0x00, 0x00, 0x00, 0x27, 0xff, 0xf6, 0xff, 0x0a, 0x00, 0x00, 0x00, 0x01, 0x00, 0x1a, 0x00,
        0x00, 0x01, 0x00, 0x43, 0x00, 0x00, 0x00, 0x00, 0x00, 0xf6, 0xff, 0x14, 0xff, 0x00, 0x00, 0x00,
        0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x11, 0x00, 0x00, 0x04, 0x00, 0x00, 0x00, 0x1a, 0x00, 0x00,
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
        0x00, 0x03, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x04, 0x00, 0x00, 0x00, 0x00,
    };
    CSheetRecordBlock parsed(&m_design->Document());
    ASSERT_FALSE(parsed.Parse(block, sizeof block).IsFailure());
    ASSERT_EQ(parsed.GetElementCount(), 1);
    CDrawingPage target(m_design.get(), "target");
    CEditScope scope(&target);
    EXPECT_FALSE(parsed.CopyInto(&target).IsFailure());
    scope.End();
    EXPECT_EQ(target.GetList(CDrawingPage::kKind23List).GetSize(), 1);
}

TEST_F(SheetClipboardTest, AFreeGraphicTravelsAsThePictureOnly) {
    CSheetDoc* pDoc = Open();
    const CShortPtrArray& graphics = Page().GetList(CDrawingPage::kBlockElements);
    ASSERT_GT(graphics.GetSize(), 0);
    auto* pGraphic = static_cast<CModelObject*>(graphics.GetAt(0));
    ASSERT_EQ(KindOf(pGraphic), 55);
    pDoc->Select(GetObjectShape(pGraphic), 2, FALSE, FALSE, TRUE);
    EXPECT_TRUE(CopyBlock(pDoc).empty());
    // Its record under the format's name is refused, and nothing changes.
    CMemFile file;
    CStatus status;
    pGraphic->Save2(status, &file);
    CModelObject::WriteEndMarker(status, &file);
    ASSERT_FALSE(status.IsFailure());
    std::vector<BYTE> bytes(static_cast<size_t>(file.GetLength()));
    file.SeekToBegin();
    file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    const std::vector<int> sizes = ListSizes();
    EXPECT_FALSE(pDoc->PasteSheetRecords(bytes.data(), bytes.size()));
    EXPECT_EQ(ListSizes(), sizes);
}

// A block reads at most 32767 records: one more refuses the whole block.
TEST_F(SheetClipboardTest, ABlockOfMoreThan32767RecordsIsRefused) {
    CSheetDoc* pDoc = Open();
    pDoc->DeselectAll(FALSE, FALSE, TRUE);
    auto* pName = static_cast<CModelObject*>(Page().GetList(CDrawingPage::kKind23List).GetAt(0));
    pDoc->Select(GetObjectShape(pName), 2, FALSE, FALSE, TRUE);
    const std::vector<BYTE> one = CopyBlock(pDoc);
    ASSERT_GT(one.size(), 1u);
    CSheetRecordBlock parsed(&m_design->Document());
    ASSERT_FALSE(parsed.Parse(one.data(), one.size()).IsFailure());
    ASSERT_EQ(parsed.GetElementCount(), 1);
    for (const int nRecords : {32767, 32768}) {
        std::vector<BYTE> block;
        block.reserve((one.size() - 1) * static_cast<size_t>(nRecords) + 1);
        for (int i = 0; i < nRecords; ++i)
            block.insert(block.end(), one.begin(), one.end() - 1);
        block.push_back(0);
        const CStatus status = parsed.Parse(block.data(), block.size());
        EXPECT_EQ(status.IsFailure(), nRecords > 32767) << nRecords;
        EXPECT_EQ(parsed.GetElementCount(), nRecords > 32767 ? 0 : nRecords) << nRecords;
    }
}

TEST_F(SheetClipboardTest, TruncatedOrForeignBlocksChangeNothing) {
    CSheetDoc* pDoc = Open();
    SelectCopySet(pDoc);
    const std::vector<BYTE> block = CopyBlock(pDoc);
    ASSERT_GT(block.size(), 8u);
    std::vector<std::vector<BYTE>> bad;
    for (size_t nCut : {size_t(1), block.size() / 3, block.size() / 2, block.size() - 1})
        bad.emplace_back(block.begin(), block.begin() + static_cast<std::ptrdiff_t>(nCut));
    bad.push_back({10, 0});          // a page: not a kind a sheet pastes
    bad.push_back({31, 1, 2, 3, 0}); // a named list
    bad.push_back({200, 0});         // no kind at all
    bad.push_back({});
    std::vector<BYTE> tail = block; // a good block followed by a foreign record and no end
    tail.back() = 10;
    bad.push_back(tail);

    const std::vector<int> sizes = ListSizes();
    const size_t nShapes = AllShapes(pDoc).size();
    for (const std::vector<BYTE>& bytes : bad) {
        SCOPED_TRACE(bytes.size());
        g_log.clear();
        EXPECT_FALSE(pDoc->PasteSheetRecords(bytes.data(), bytes.size()));
        EXPECT_EQ(ListSizes(), sizes);
        EXPECT_EQ(AllShapes(pDoc).size(), nShapes);
        if (!bytes.empty()) {
            EXPECT_TRUE(LogMentions(6541));
        }
    }
    // A paste is the user's own act: the refusal comes in a box.
    g_messageBoxesOn = TRUE;
    WdResetMessageBoxScript();
    WdScriptMessageBoxAnswers({IDOK});
    EXPECT_FALSE(pDoc->PasteSheetRecords(bad[0].data(), bad[0].size()));
    EXPECT_EQ(WdShownMessageBoxes().size(), 1u);
    WdResetMessageBoxScript();
}

TEST_F(SheetClipboardTest, TheFormatIsOfferedOnlyByADataObjectThatHoldsIt) {
    CSheetDoc* pDoc = Open();
    SelectCopySet(pDoc);
    COleDataSource source;
    pDoc->FillClipboard(&source);
    COleDataObject offered;
    offered.Attach(&source);
    EXPECT_TRUE(IsSheetFormatAvailable(&offered));
    COleDataSource empty;
    COleDataObject notOffered;
    notOffered.Attach(&empty);
    EXPECT_FALSE(IsSheetFormatAvailable(&notOffered));
    EXPECT_FALSE(IsSheetFormatAvailable(nullptr));
    // The data object's block reads as the bytes do.
    CSheetRecordBlock block(&m_design->Document());
    EXPECT_FALSE(block.ParseDataObject(&offered).IsFailure());
    EXPECT_EQ(block.GetElementCount(), 4);
    EXPECT_TRUE(block.ParseDataObject(&notOffered).IsFailure());
    EXPECT_EQ(block.GetElementCount(), 0);
    // No bytes, or bytes without an address, read as nothing.
    const BYTE end = 0;
    EXPECT_TRUE(block.Parse(nullptr, 5).IsFailure());
    EXPECT_TRUE(block.Parse(&end, 0).IsFailure());
    EXPECT_FALSE(block.Parse(&end, 1).IsFailure());
    EXPECT_EQ(block.GetElementCount(), 0);
    // A block may claim up to 0x7fffffff bytes, the most its file reads; the reading stops at the
    // end marker. A larger claim is refused before anything is read.
    EXPECT_FALSE(block.Parse(&end, 0x7fffffff).IsFailure());
    EXPECT_EQ(block.Parse(&end, size_t{0x80000000}).GetCode(), WD_E_STREAM_END);
}

// Records what the status bar is told of the selection.
class CountingSheet : public CSheetDoc {
public:
    void OnSelectionCounts(int nSelected, int nObjects) override {
        m_counts.emplace_back(nSelected, nObjects);
    }
    std::vector<std::pair<int, int>> m_counts;
};

TEST_F(SheetDocTest, APinPlacedWhereOneStandsInTheHighlightedBlockAsksWhichStays) {
    CountingSheet* pDoc = Open<CountingSheet>();
    CPlacedShape* pBlock = nullptr;
    const CPoint left = HighlightBlock(pDoc, pBlock);
    ASSERT_NE(pBlock, nullptr);
    CBlockPinRecord pinTemplate("IN1", "1", 0, 0);
    const auto tool = [&](int nMode = kToolModeCreateObject) {
        auto* pTool = new CPinTool(kBlockPinCommand, left, &pinTemplate, pBlock);
        pTool->m_nMode = nMode;
        pTool->Begin(left);
        pTool->Track(left);
        pTool->Release(left);
        return pTool;
    };
    // A pin "IN1" stands where the tool places.
    std::unique_ptr<CPinTool> pMaker(tool());
    CDrawObj* pStanding = pMaker->CreateResult(1);
    ASSERT_NE(pStanding, nullptr);
    pBlock->GetPinsGroup()->AddChild(pStanding);
    ASSERT_EQ(pBlock->GetPinCount(), 1);
    const auto place = [&](int nAnswer, int nMode) {
        CPinTool* pTool = tool(nMode);
        pDoc->SetActiveTool(pTool);
        WdScriptMessageBoxAnswers({nAnswer});
        EXPECT_EQ(pDoc->ApplyToolResult(100, 1), 1);
        EXPECT_FALSE(pTool->IsTracking()) << "the placing ends the tool's gesture";
        pDoc->DropActiveTool();
        EXPECT_EQ(WdPendingMessageBoxAnswers(), 0u);
        EXPECT_EQ(WdDescribeUnexpectedMessageBoxes(), "");
    };
    // Whether a repaint since the place covers all of the shape's marks.
    const std::vector<RecordedHint>& hints = m_views.back()->m_hints;
    const auto repainted = [&](const CDrawObj* pShape) {
        CRect marks;
        pShape->GetInvalidRect(&marks);
        return std::any_of(hints.begin(), hints.end(), [&](const RecordedHint& hint) {
            CRect common;
            return hint.lHint == kHintRepaintRect && common.IntersectRect(&hint.rect, &marks) &&
                   common == marks;
        });
    };
    // Cancel keeps the pin that stands there, selected and drawn so; the new one ("IN2") goes,
    // and no edit is recorded. A constrained placing asks as a plain one does.
    m_views.back()->m_hints.clear();
    place(IDCANCEL, kToolModeCreateConstrained);
    ASSERT_EQ(pBlock->GetPin(0), pStanding);
    EXPECT_EQ(pBlock->GetPinCount(), 1);
    EXPECT_EQ(pDoc->GetSingle(FALSE), pStanding);
    EXPECT_TRUE(repainted(pStanding));
    EXPECT_EQ(pDoc->GetLastCommand(), nullptr);
    // OK takes the standing pin away and adds the new one ("IN3") as an undoable edit, selected
    // and drawn so.
    m_views.back()->m_hints.clear();
    place(IDOK, kToolModeCreateObject);
    ASSERT_NE(pDoc->GetSingle(FALSE), nullptr);
    EXPECT_TRUE(repainted(pDoc->GetSingle(FALSE)));
    for (int i = 0; i < pBlock->GetPinCount(); ++i)
        EXPECT_STRNE(pBlock->GetPinNameText(pBlock->GetPin(i), 0), "IN1");
    EXPECT_NE(pDoc->GetLastCommand(), nullptr);
    // The status bar tells the new pin selected.
    ASSERT_FALSE(pDoc->m_counts.empty());
    EXPECT_EQ(pDoc->m_counts.back().first, 1);
    EXPECT_EQ(pDoc->GetSelectionCount(), 1);
    pDoc->SetHighlight(nullptr);
}

// A pin the highlighted block refuses (a range pin whose name has no range) is told, is not
// taken, and stays the caller's.
TEST_F(SheetDocTest, APinTheHighlightedBlockRefusesIsNotTaken) {
    CSheetDoc* pDoc = Open();
    CPlacedShape* pBlock = nullptr;
    const CPoint left = HighlightBlock(pDoc, pBlock);
    ASSERT_NE(pBlock, nullptr);
    CBlockPinRecord pinTemplate("IN1", "1", 1, 0);
    CPinTool tool(kBlockPinCommand, left, &pinTemplate, pBlock);
    tool.Begin(left);
    tool.Release(left);
    std::unique_ptr<CDrawObj> pPin(tool.CreateResult(1));
    ASSERT_NE(pPin, nullptr);
    const int nPins = pBlock->GetPinCount();
    EXPECT_FALSE(pDoc->AddObject(pPin.get(), FALSE, TRUE, TRUE));
    EXPECT_TRUE(LogMentions(6523)) << "the refusal is told";
    EXPECT_EQ(pBlock->GetPinCount(), nPins);
    // Placed with the tool, the refused pin leaves nothing selected, and the application hears so.
    auto* pTool = new CPinTool(kBlockPinCommand, left, &pinTemplate, pBlock);
    pTool->m_nMode = kToolModeCreateObject;
    pTool->Begin(left);
    pTool->Track(left);
    pTool->Release(left);
    pDoc->SetActiveTool(pTool);
    pDoc->Select(pBlock, kHitFigure, FALSE, FALSE, FALSE);
    ASSERT_EQ(m_app.m_nLastSelected, 1);
    EXPECT_EQ(pDoc->ApplyToolResult(100, 1), 0);
    EXPECT_EQ(pDoc->GetSelectionCount(), 0);
    EXPECT_EQ(m_app.m_nLastSelected, 0);
    EXPECT_EQ(pBlock->GetPinCount(), nPins);
    pDoc->DropActiveTool();
    pDoc->SetHighlight(nullptr);
}

// A wire drawn with the tool, plain or constrained, reaches the sheet as a shape of its own,
// selected.
TEST_F(SheetDocTest, AWireDrawnWithTheToolGetsItsShapeSelected) {
    for (int nMode : {kToolModeCreateObject, kToolModeCreateConstrained}) {
        SCOPED_TRACE(nMode);
        // Each wire apart from the one before, which stays on the page.
        const CPoint a(3000 + 200 * nMode, 3000);
        const CPoint b(a.x, 3300);
        CSheetDoc* pDoc = Open();
        const std::set<CDrawObj*> before = AllShapes(pDoc);
        auto* pTool = new CWireTool(a, m_views.back());
        pTool->m_nMode = nMode;
        pDoc->SetActiveTool(pTool);
        pTool->Begin(a);
        pTool->DoubleClick(b);
        pDoc->ApplyToolResult(100, 1);
        pDoc->DropActiveTool();
        std::vector<CDrawObj*> made;
        for (CDrawObj* pShape : AllShapes(pDoc))
            if (before.count(pShape) == 0)
                made.push_back(pShape);
        ASSERT_EQ(made.size(), 1u);
        EXPECT_NE(dynamic_cast<CPointListShape*>(made[0]), nullptr);
        EXPECT_EQ(pDoc->GetSingle(FALSE), made[0]);
        CloseLast();
    }
}

TEST_F(SheetDocTest, FailedInPlaceEditShowsTheInstanceAndDropsTheCopy) {
    CSheetDoc* pDoc = Open();
    auto* pShape = dynamic_cast<CInstanceShape*>(GetObjectShape(m_design->m_parts[0]));
    ASSERT_NE(pShape, nullptr);
    CStatus status;
    auto* pRegistry = m_design->Document().GetNamedLists();
    ASSERT_NE(pRegistry, nullptr);
    const int nLists = LiveEntries(pRegistry);
    pDoc->Select(pShape, 2, FALSE, FALSE, TRUE);
    // No symbol document type is registered: opening the copy fails.
    pDoc->EditInPlace();
    EXPECT_TRUE(pShape->m_bVisible);
    EXPECT_EQ(pDoc->GetInPlaceShape(), nullptr);
    EXPECT_EQ(pDoc->GetInPlaceCopy(), nullptr);
    EXPECT_EQ(pDoc->GetInPlaceDocument(), nullptr);
    EXPECT_EQ(LiveEntries(pRegistry), nLists);

    EXPECT_TRUE(LogMentions(6519));
}

TEST_F(SheetDocTest, EnableHandlersFollowTheSelectionAndTheContext) {
    NoContext context;
    CSheetDoc* pDoc = Open();
    CSheetDoc* pInside = Open(&context);
    CDrawObj* pPart = GetObjectShape(m_design->m_parts[0]);
    CDrawObj* pWire = GetObjectShape(m_design->m_wires[0]);
    // A shape that takes no edit of the selection, as a net's label does.
    struct CRefusingObj : CDrawObj {
        BOOL Accepts(int) const override { return FALSE; }
    } refusing;
    struct Case {
        const char* name;
        CSheetDoc* pDoc;
        std::vector<CDrawObj*> selected;
        BOOL bEditInPlace;
        BOOL bEmpty;
        BOOL bEdit;
    };
    const Case cases[] = {
        {"one part", pDoc, {pPart}, TRUE, FALSE, TRUE},
        {"one wire", pDoc, {pWire}, FALSE, FALSE, TRUE},
        {"two", pDoc, {pPart, pWire}, FALSE, FALSE, TRUE},
        {"none", pDoc, {}, FALSE, TRUE, FALSE},
        {"read-only", pInside, {pPart}, FALSE, FALSE, FALSE},
        {"one that refuses the edit", pDoc, {pPart, &refusing}, FALSE, FALSE, FALSE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.pDoc->DeselectAll(FALSE, FALSE, TRUE);
        for (CDrawObj* pObj : c.selected)
            c.pDoc->Select(pObj, 2, FALSE, FALSE, TRUE);
        RecordingCmdUI inPlace, empty, edit;
        c.pDoc->OnUpdateEditInPlace(&inPlace);
        c.pDoc->OnUpdateEmptySelection(&empty);
        c.pDoc->OnUpdateEditSelection(&edit);
        EXPECT_EQ(inPlace.m_bEnabled, c.bEditInPlace);
        EXPECT_EQ(empty.m_bEnabled, c.bEmpty);
        EXPECT_EQ(edit.m_bEnabled, c.bEdit);
    }
    pDoc->DeselectAll(FALSE, FALSE, TRUE);
    // The two layer items check the active layer only.
    const auto checks = [&] {
        RecordingCmdUI main, second;
        pDoc->OnUpdateLayerMain(&main);
        pDoc->OnUpdateLayerSecond(&second);
        return std::make_pair(main.m_nCheck, second.m_nCheck);
    };
    EXPECT_EQ(checks(), std::make_pair(1, 0));
    pDoc->OnLayerSecond();
    EXPECT_EQ(pDoc->GetActiveLayer(), kLayerSecond);
    EXPECT_EQ(checks(), std::make_pair(0, 1));
    pDoc->OnLayerMain();
    EXPECT_EQ(pDoc->GetActiveLayer(), kLayerMain);
    EXPECT_EQ(checks(), std::make_pair(1, 0));
}

std::vector<std::string> g_opened;

BOOL RecordOpen(LPCSTR lpszPath, LPCSTR, LPCSTR) {
    g_opened.emplace_back(lpszPath);
    return TRUE;
}

TEST_F(SheetDocTest, UnresolvedDefinitionOpensRegularFilesOnly) {
    CSheetDoc* pDoc = Open();
    for (const char* path : {"/dev/null", "/tmp", "no-such-library.wdl"}) {
        SCOPED_TRACE(path);
        g_log.clear();
        pDoc->SetUnresolvedDefinition(path, "parts", "PART10");
        pDoc->OpenUnresolvedDefinition();
        EXPECT_TRUE(LogMentions(6516));
    }
    // A regular file goes to the open, written with either separator.
    auto* pOld = g_pfnOpenDesignItem;
    g_pfnOpenDesignItem = &RecordOpen;
    g_log.clear();
    pDoc->SetUnresolvedDefinition("\\etc\\hostname", "parts", "PART10");
    pDoc->OpenUnresolvedDefinition();
    EXPECT_EQ(g_opened, std::vector<std::string>{"/etc/hostname"});
    EXPECT_FALSE(LogMentions(6516));
    // An open that fails with an exception is told like one that found nothing.
    g_pfnOpenDesignItem = [](LPCSTR, LPCSTR, LPCSTR) -> BOOL { ThrowAppError(); };
    g_log.clear();
    pDoc->OpenUnresolvedDefinition();
    g_pfnOpenDesignItem = pOld;
    EXPECT_TRUE(LogMentions(6516));
}

} // namespace
} // namespace wd::test

namespace wd::test {
namespace {

// Every child rectangle of a shape, depth first: where its pieces are drawn.
using Rects = std::vector<std::tuple<int, int, int, int>>;
void CollectRects(CDrawObj* pShape, Rects& rects) {
    rects.emplace_back(pShape->m_rect.left, pShape->m_rect.top, pShape->m_rect.right, pShape->m_rect.bottom);
    if (auto* pGroup = dynamic_cast<CDrawGroup*>(pShape))
        for (int i = 0; i < pGroup->GetChildCount(); ++i)
            CollectRects(pGroup->GetChild(i), rects);
}

Rects PieceRects(CDrawObj* pShape) {
    Rects rects;
    CollectRects(pShape, rects);
    return rects;
}

TEST_F(SheetDocTest, AnInstanceEditedAndSyncedIsDrawnWhereAShapeMadeAnewWouldBe) {
    struct Case {
        const char* what;
        bool bBlock;
        std::function<void(CSheetDoc*, CInstanceShape*, CModelObject*)> edit;
    };
    const Case cases[] = {
        {"moved through its shape", false,
         [](CSheetDoc* pDoc, CInstanceShape*, CModelObject*) { pDoc->MoveSelectionBy(CPoint(40, 20)); }},
        {"its element moved", false,
         [](CSheetDoc* pDoc, CInstanceShape*, CModelObject* pElement) {
             CStatus status;
             dynamic_cast<CTableElement*>(pElement)->MoveBy(status, 0, 300);
             pDoc->SyncShapes(TRUE);
         }},
        {"placed anew", false,
         [](CSheetDoc* pDoc, CInstanceShape* pShape, CModelObject*) {
             pShape->MoveBy(CPoint(-30, 10), TRUE);
             pDoc->SyncShapes(TRUE);
         }},
        {"turned", false,
         [](CSheetDoc* pDoc, CInstanceShape*, CModelObject*) { pDoc->RotateSelection(90, CPoint(0, 0), 0); }},
        {"turned about a point", false,
         [](CSheetDoc* pDoc, CInstanceShape*, CModelObject*) {
             pDoc->RotateSelection(90, CPoint(100, 100), 1);
         }},
        {"mirrored", false,
         [](CSheetDoc* pDoc, CInstanceShape*, CModelObject*) {
             pDoc->MirrorSelection(TRUE, FALSE, CPoint(0, 0), 0);
         }},
        {"mirrored about a point", false,
         [](CSheetDoc* pDoc, CInstanceShape*, CModelObject*) {
             pDoc->MirrorSelection(FALSE, TRUE, CPoint(100, 100), 1);
         }},
        {"a block moved", true,
         [](CSheetDoc* pDoc, CInstanceShape*, CModelObject*) { pDoc->MoveSelectionBy(CPoint(40, 20)); }},
        {"a block resized from its top-left corner", true,
         [](CSheetDoc* pDoc, CInstanceShape*, CModelObject*) {
             pDoc->ResizeSelection(3, CPoint(-20, -10), nullptr, 0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CSheetDoc* pDoc = Open();
        CModelObject* pElement = c.bBlock ? m_design->m_pBlock : m_design->m_parts[0];
        auto* pShape = dynamic_cast<CInstanceShape*>(GetObjectShape(pElement));
        ASSERT_NE(pShape, nullptr);
        pDoc->DeselectAll(FALSE, FALSE, TRUE);
        pDoc->Select(pShape, 2, FALSE, FALSE, TRUE);
        CEditScope scope(&Page());
        c.edit(pDoc, pShape, pElement);
        ASSERT_EQ(GetObjectShape(pElement), pShape) << "the shape is kept";
        std::unique_ptr<CInstanceShape> pFresh;
        if (c.bBlock)
            pFresh = std::make_unique<CPlacedShape>(dynamic_cast<CKind12Element*>(pElement), pDoc);
        else
            pFresh = std::make_unique<CInstanceShape>(dynamic_cast<CTableElement*>(pElement), nullptr);
        AttachShapeToObject(pElement, pShape);
        EXPECT_EQ(PieceRects(pShape), PieceRects(pFresh.get()));
        pFresh.reset();
        scope.End();
        CloseLast();
    }
}

// An element that a placing tool adds to the page reaches the sheet's shapes with the result.
TEST_F(SheetDocTest, AnElementAPlacingToolAddsGetsItsShape) {
    CSheetDoc* pDoc = Open();
    struct PlacingTool : CEditToolA {
        explicit PlacingTool(CDrawingPage* pPage) : m_pPage(pPage) {
            m_nMode = kToolModePlace;
            m_bTracking = TRUE;
        }
        BOOL CreateResult(CDrawingDoc*) override {
            CStatus status;
            m_pAdded = m_pPage->AddKind23Element(status, "P9", nullptr, 500, 500, 0, 0);
            return m_pAdded != nullptr;
        }
        CDrawingPage* m_pPage;
        CModelObject* m_pAdded = nullptr;
    };
    auto* pTool = new PlacingTool(&Page());
    pDoc->SetActiveTool(pTool);
    CEditScope scope(&Page());
    pDoc->ApplyToolResult(100, 0);
    ASSERT_NE(pTool->m_pAdded, nullptr);
    EXPECT_NE(GetObjectShape(pTool->m_pAdded), nullptr);
    scope.End();
    pDoc->DropActiveTool();
    CloseLast();
}

TEST_F(SheetDocTest, MirroringTheSelectionMirrorsTheElementOfTheInstance) {
    CSheetDoc* pDoc = Open();
    auto* pElement = dynamic_cast<CTableElement*>(m_design->m_parts[0]);
    ASSERT_NE(pElement, nullptr);
    CDrawObj* pShape = GetObjectShape(pElement);
    ASSERT_NE(pShape, nullptr);
    const bool bWasMirrored = pElement->IsMirrored() != 0;
    pDoc->DeselectAll(FALSE, FALSE, TRUE);
    pDoc->Select(pShape, 2, FALSE, FALSE, TRUE);
    CEditScope scope(&Page());
    pDoc->MirrorSelection(FALSE, TRUE, CPoint(0, 0), 0);
    EXPECT_NE(pElement->IsMirrored() != 0, bWasMirrored);
    scope.End();
    CloseLast();
}

// The first part's entry offers a second drawing beside the part's own, as a symbol with an
// alternate view does; the part is bound (it names its library and drawing).
class SheetAlternateTest : public SheetDocTest {
protected:
    void SetUp() override {
        SheetDocTest::SetUp();
        CStatus status;
        m_pPart = m_design->m_parts[0];
        m_pEntry = m_pPart->GetEntry();
        m_normal = DefinitionName(m_pPart);
        m_pAlternate =
            static_cast<CDrawing*>(m_design->Document().CreateTitledDrawing(status, "PART10.Alternate"));
        m_pAlternate->SetBounds(status, 0, 0, 40, 40);
        m_pEntry->GetTarget(status)->AddDrawing(status, m_pAlternate);
        m_pPart->SetLibraryName(status, "parts");
        m_pPart->SetDefinitionName(status, "PART10");
        m_at = POINT{m_pPart->GetX(), m_pPart->GetY()};
    }
    static std::string DefinitionName(CKind13Element* pPart) {
        CStatus status;
        return pPart != nullptr ? std::string(pPart->GetDefinition()->GetName(status)) : std::string();
    }
    // The part that stands where the first part stood.
    CKind13Element* PartAt() {
        const CShortPtrArray& items = Page().GetList(CDrawingPage::kInstances);
        for (int i = 0; i < items.GetSize(); ++i) {
            auto* pItem = dynamic_cast<CKind13Element*>(static_cast<CModelObject*>(items.GetAt(i)));
            if (pItem != nullptr && pItem->GetX() == m_at.x && pItem->GetY() == m_at.y)
                return pItem;
        }
        return nullptr;
    }
    CKind13Element* m_pPart = nullptr;
    CListEntry* m_pEntry = nullptr;
    CDrawing* m_pAlternate = nullptr;
    std::string m_normal;
    POINT m_at{};
};

// The part in its place keeps its name and is selected, Undo binds the old drawing again, Redo
// the new one, and through an instance nothing changes.
TEST_F(SheetAlternateTest, AnotherDrawingForAPartIsOneStepThatUndoTakesBack) {
    CStatus status;
    const CString name = m_pPart->GetName(status);
    NoContext context;
    CSheetDoc* pSeen = Open(&context);
    pSeen->ReplaceInstanceDefinition(pSeen->FindInstanceShape(m_pPart), m_pAlternate, m_pEntry);
    EXPECT_EQ(PartAt(), m_pPart) << "read-only through an instance";
    CloseLast();

    auto* pDoc = Open<CountingSheet>();
    pDoc->ReplaceInstanceDefinition(pDoc->FindInstanceShape(m_pPart), m_pAlternate, m_pEntry);
    CKind13Element* pNew = PartAt();
    ASSERT_NE(pNew, nullptr);
    EXPECT_EQ(DefinitionName(pNew), "PART10.Alternate");
    EXPECT_EQ(pNew->GetName(status), name);
    ASSERT_EQ(pDoc->GetSelectionCount(), 1);
    EXPECT_EQ(pDoc->GetSingle(FALSE), pDoc->FindInstanceShape(pNew));
    ASSERT_FALSE(pDoc->m_counts.empty());
    EXPECT_EQ(pDoc->m_counts.back(), std::make_pair(1, pDoc->CountObjects())) << "the counts are told anew";

    pDoc->UndoLast();
    ASSERT_NE(PartAt(), nullptr);
    EXPECT_EQ(DefinitionName(PartAt()), m_normal);
    EXPECT_NE(pDoc->FindInstanceShape(PartAt()), nullptr);
    pDoc->RedoLast();
    EXPECT_EQ(DefinitionName(PartAt()), "PART10.Alternate");
}

// The same choice made in the instance dialog of a double click survives the end of the
// property edit as the step to undo.
TEST_F(SheetAlternateTest, TheAlternateDrawingChosenInTheInstanceDialogCanBeUndone) {
    CEditorPlacedServices services;
    CPlacedShapeServices* pOld = SetPlacedShapeServices(&services);
    CSheetDoc* pDoc = Open();
    CInstanceShape* pShape = pDoc->FindInstanceShape(m_pPart);
    ASSERT_NE(pShape, nullptr);
    pDoc->Select(pShape, kHitFigure, FALSE, FALSE, FALSE);
    Steps({[] {
        HWND hDialog = ::GetActiveWindow();
        ::SetDlgItemTextA(hDialog, CDialog4107::kReferenceEdit, "Gate");
        ::CheckRadioButton(hDialog, CDialog4107::kNormalRadio, CDialog4107::kAlternateRadio,
                           CDialog4107::kAlternateRadio);
        ::PostMessageA(hDialog, WM_COMMAND, IDOK, 0);
    }});
    pDoc->EditObjectProperties(pShape);
    SetPlacedShapeServices(pOld);
    EXPECT_EQ(DefinitionName(PartAt()), "PART10.Alternate");
    ASSERT_NE(pDoc->GetLastCommand(), nullptr);
    pDoc->UndoLast();
    EXPECT_EQ(DefinitionName(PartAt()), m_normal);
}

} // namespace
} // namespace wd::test
