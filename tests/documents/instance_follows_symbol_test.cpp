// Instances on an open sheet follow their symbol: a design whose sheet places a symbol of the
// design twice (one turned a quarter), the sheet and the symbol open side by side; the symbol
// gains a pin and has one moved in its editor, and is saved. The sheet's instances then show
// every pin of the definition where a fresh placement shows it, keep their place, turn and
// selection, and their pins connect at the new points; the same after the sheet is closed and
// opened again.
#include "app/symbol_doc.h"
#include "dbcore/document/model_document.h"
#include "dbcore/drawings/drawing.h"
#include "dbcore/drawings/signal_item.h"
#include "dbcore/drawings/titled_drawing.h"
#include "dbcore/model_engine.h"
#include "dbcore/named_lists/named_list.h"
#include "dbcore/named_lists/string_list_item.h"
#include "documents/design/design_doc.h"
#include "documents/drawing/type_map.h"
#include "documents/sheet/sheet_doc.h"
#include "elements/instances/instance_element.h"
#include "elements/pages/drawing_page.h"
#include "elements/pages/edit_session.h"
#include "foundation/error_report.h"
#include "graphics/shapes/attr_record.h"
#include "graphics/shapes/instance_pin_shape.h"
#include "graphics/shapes/instance_shape.h"
#include "graphics/shapes/shape_types.h"
#include "graphics/shapes/symbol_box_shape.h"
#include "params/sets/general_settings.h"
#include "platform/win/dialogs/message_box.h"
#include "resources/symbol_ids.h"
#include "storage/stored_item_container.h"
#include "tests/app/editor_fixture.h"
#include "tests/generator/project_generator.h"
#include "views/tools/pin_tool.h"
#include "views/tools/tool_base.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace wd::test {
namespace {

// The pins a box shows: name -> the rectangle of the pin's stroke, moved by the offset.
using PinPlaces = std::map<std::string, CRect>;

PinPlaces ShownPins(CBoxGroupShape* pBox, CPoint offset = CPoint(0, 0)) {
    PinPlaces pins;
    for (int i = 0; i < pBox->GetPinCount(); ++i)
        if (CObjectGroupShape* pPin = pBox->GetPin(i)) {
            CRect stroke = pPin->GetGraphicsRect();
            stroke.OffsetRect(offset);
            pins[pBox->GetPinNameText(pPin, 0).GetString()] = stroke;
        }
    return pins;
}

// Where a placement of the drawing made now shows its pins, at the element's place and turn.
PinPlaces FreshPlacement(CKind13Element* pElement, CModelObject* pDrawing) {
    auto* pPreview = new CInstancePreview("fresh", pDrawing, pElement->GetEntry());
    CStatus status;
    pPreview->SetOrientation(status, pElement->GetOrientation());
    CInstancePreviewShape shape(pPreview);
    return ShownPins(&shape, CPoint(pElement->GetX(), pElement->GetY()));
}

class InstanceFollowsSymbol : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        m_bBoxes = g_messageBoxesOn;
        g_messageBoxesOn = TRUE;
        const std::string path = TempPath("follow.wdp");
        {
            CModelEngine engine;
            wd_gen::CProjectShape shape;
            shape.bSecondFormat = false;
            shape.nContainers = 1;
            shape.nSheetsPerContainer = 1;
            ASSERT_FALSE(wd_gen::WriteProjectFile(engine, path.c_str(), shape).IsFailure());
        }
        ASSERT_TRUE(Start());
        m_pProject = dynamic_cast<CDesignDoc*>(m_app->OpenDocumentFile(path.c_str()));
        ASSERT_NE(m_pProject, nullptr);
        m_pModel = m_pProject->GetModelDocument();
        ASSERT_NE(m_pModel, nullptr);
        MakeSymbol();
        CStatus status;
        m_pContainer = dynamic_cast<CStoredItemContainer*>(
            m_pModel->LoadItemContainer(wd_gen::ProjectContainerName(0).c_str(), status));
        ASSERT_NE(m_pContainer, nullptr);
        m_pPage = LoadPage();
        ASSERT_NE(m_pPage, nullptr);
        CListEntry* pEntry = m_pSymbol->GetItem(0, status);
        m_pPlain = dynamic_cast<CKind13Element*>(
            m_pPage->AddInstanceElement(status, "Q1", "Q", m_pView, pEntry, 600, 300, 0, 0, 48));
        m_pTurned = dynamic_cast<CKind13Element*>(
            m_pPage->AddInstanceElement(status, "Q2", "Q", m_pView, pEntry, 800, 300, 1, 0, 48));
        ASSERT_NE(m_pPlain, nullptr);
        ASSERT_NE(m_pTurned, nullptr);
        // A property of the instance shown as its label.
        ASSERT_NE(m_pPlain->AddPropertyItem(status, "Value", 0, 0, 0, LOGFONT{}, 0), nullptr);
        m_pProject->RebuildTree(FALSE);
    }
    void TearDown() override {
        EXPECT_EQ(WdDescribeUnexpectedMessageBoxes(), "");
        EditorTest::TearDown();
        g_messageBoxesOn = m_bBoxes;
    }

    // Symbol Q of one part, its first view a 60 by 40 body with pins P1 and P2 (numbers 1 and 2)
    // on the left edge, each from its place on the edge to its outer end.
    void MakeSymbol() {
        CStatus status;
        CString word;
        word.LoadString(kFirstViewWord);
        m_pSymbol = static_cast<CNamedList*>(m_pModel->CreateNamedList(status, "Q"));
        auto* pPart = static_cast<CStringListItem*>(m_pModel->CreateStringListItem(status, "Q"));
        m_pView = static_cast<CDrawing*>(m_pModel->CreateTitledDrawing(status, "Q." + word));
        m_pView->SetBounds(status, 0, 0, 60, 40);
        m_pView->AddSignal(status, "P1", 4, 0, 10, -kAttrLabelDistance, 10, 1, -1);
        m_pView->AddSignal(status, "P2", 4, 0, 30, -kAttrLabelDistance, 30, 1, -1);
        pPart->AddDrawing(status, m_pView);
        CListEntry* pEntry = m_pSymbol->InsertEntry("", 0, pPart, status);
        // The pins' numbers, one value a slot.
        for (int nSlot : {0, 1}) {
            int nPosition = nSlot;
            pEntry->AddValue(status, nSlot == 0 ? "1" : "2", nPosition, 0);
        }
        m_pModel->TouchNamedListTree(status, m_pSymbol);
        ASSERT_FALSE(status.IsFailure());
    }

    // The page's instance of that name (an instance bound to a new copy is a new element).
    CKind13Element* Instance(const char* lpszName) const {
        const CShortPtrArray& instances = m_pPage->GetList(CDrawingPage::kInstances);
        CStatus status;
        for (int i = 0; i < instances.GetSize(); ++i)
            if (auto* pElement =
                    dynamic_cast<CKind13Element*>(static_cast<CModelObject*>(instances.GetAt(i)));
                pElement != nullptr && pElement->GetName(status) == lpszName)
                return pElement;
        return nullptr;
    }

    CDrawingPage* LoadPage() {
        CStatus status;
        return m_pContainer->FindItem(wd_gen::ProjectSheetName(0, 0).c_str(), status);
    }

    CSheetDoc* OpenSheet() {
        return dynamic_cast<CSheetDoc*>(m_pProject->OpenSheetDocument(m_pPage, nullptr));
    }
    static CInstanceShape* ShapeOf(CSheetDoc* pSheet, CKind13Element* pElement) {
        CTypeListArray lists(pSheet->GetTypeMap());
        for (int i = 0; i < lists.GetSize(); ++i)
            for (POSITION pos = lists.GetList(i)->GetHeadPosition(); pos != nullptr;)
                if (auto* pShape = dynamic_cast<CInstanceShape*>(lists.GetList(i)->GetNext(pos));
                    pShape != nullptr && pShape->GetElement() == pElement)
                    return pShape;
        return nullptr;
    }

    // In the symbol's editor: a pin P3 on the right edge through the pin tool, P1 moved down by 10.
    void EditSymbol(CDesignTypeDoc* pDoc) {
        CBoxGroupShape* pBox = pDoc->GetCurrentShape();
        ASSERT_NE(pBox, nullptr);
        const CRect body = pBox->GetBody();
        CAttrRecord pinTemplate("P3", "3", 0, 0, 1, 0, 4, kAttrLabelDistance);
        const CPoint at(body.right, body.top + 20);
        auto* pTool = new CPinTool(kSymbolPinCommand, at, &pinTemplate, pBox);
        pTool->m_nMode = kToolModeCreateObject;
        pDoc->SetActiveTool(pTool);
        pTool->Begin(at);
        pTool->Track(at);
        pTool->Release(at);
        pDoc->ApplyToolResult(100, 0);
        pDoc->DropActiveTool();
        ASSERT_EQ(pBox->GetPinCount(), 3);
        pDoc->DeselectAll(FALSE, FALSE, TRUE);
        for (int i = 0; i < pBox->GetPinCount(); ++i)
            if (pBox->GetPinNameText(pBox->GetPin(i), 0) == "P1")
                pDoc->Select(pBox->GetPin(i), 2, FALSE, FALSE, TRUE);
        ASSERT_EQ(pDoc->GetSelectionCount(), 1);
        pDoc->MoveSelectionBy(CPoint(0, 10));
    }

    // Each instance shows the definition's pins where a fresh placement shows them, and its
    // element's pins connect at those points.
    void ExpectCurrent(CSheetDoc* pSheet, const char* lpszWhen) {
        SCOPED_TRACE(lpszWhen);
        for (const char* lpszName : {"Q1", "Q2"}) {
            CKind13Element* pElement = Instance(lpszName);
            ASSERT_NE(pElement, nullptr);
            CInstanceShape* pShape = ShapeOf(pSheet, pElement);
            ASSERT_NE(pShape, nullptr);
            const PinPlaces fresh = FreshPlacement(pElement, m_pView);
            EXPECT_EQ(fresh.size(), 3u);
            EXPECT_EQ(ShownPins(pShape), fresh) << lpszName;
            CStatus status;
            EXPECT_EQ(pElement->GetPinCount(), 3);
            for (int i = 0; i < pElement->GetPinCount(); ++i) {
                CPin* pPin = pElement->GetPin(i);
                auto* pSignal = dynamic_cast<CSignalItem*>(pPin->GetSignal(status));
                ASSERT_NE(pSignal, nullptr);
                const POINT second = pSignal->GetSecondPoint();
                const POINT anchor = pElement->GetAnchor(second.x, second.y, status);
                const POINT at = pPin->GetConnectionPoint(status);
                EXPECT_EQ(CPoint(at), CPoint(anchor)) << pSignal->GetName(status).GetString();
            }
        }
    }

    CDesignDoc* m_pProject = nullptr;
    CModelDocument* m_pModel = nullptr;
    CNamedList* m_pSymbol = nullptr;
    CDrawing* m_pView = nullptr;
    CStoredItemContainer* m_pContainer = nullptr;
    CDrawingPage* m_pPage = nullptr;
    CKind13Element* m_pPlain = nullptr;
    CKind13Element* m_pTurned = nullptr;
    BOOL m_bBoxes = TRUE;
};

TEST_F(InstanceFollowsSymbol, APinMovedInTheEditorIsInTheDrawingOnceTheSymbolIsSaved) {
    const int nSheets = m_pProject->GetSheetDocumentCount();
    auto* pDoc = dynamic_cast<CDesignTypeDoc*>(m_pProject->OpenDesignTypeDocument(m_pSymbol));
    ASSERT_NE(pDoc, nullptr);
    ASSERT_EQ(m_pProject->GetSheetDocumentCount(), nSheets + 1) << "the project holds the symbol's editor";
    EXPECT_EQ(m_pProject->GetSheetDocument(nSheets), pDoc);
    POSITION position = pDoc->GetFirstViewPosition();
    ASSERT_NE(position, nullptr);
    EXPECT_TRUE(pDoc->GetNextView(position)->GetParentFrame()->IsWindowVisible()) << "the editor is shown";
    EditSymbol(pDoc);
    ASSERT_TRUE(pDoc->SaveSymbol());
    CStatus status;
    std::map<std::string, CPoint> stored;
    for (int i = 0; i < m_pView->GetSlotCount(); ++i)
        if (CSignalItem* pSignal = m_pView->GetSignalAt(i, status))
            stored[pSignal->GetName(status).GetString()] = pSignal->GetFirstPoint();
    ASSERT_EQ(stored.size(), 3u) << "the new pin";
    EXPECT_EQ(stored["P1"], CPoint(0, 20)) << "moved down by 10";
    EXPECT_EQ(stored["P2"], CPoint(0, 30));
}

// The update after an edit: an instance whose element turned (as an edit of its properties turns
// it) shows its definition turned with it, stays the same shape and keeps its selection, its
// selected label made again and selected.
TEST_F(InstanceFollowsSymbol, AnInstanceChangedByAnEditIsMadeAgainFromItsElement) {
    CSheetDoc* pSheet = OpenSheet();
    ASSERT_NE(pSheet, nullptr);
    CInstanceShape* pShape = ShapeOf(pSheet, m_pPlain);
    ASSERT_NE(pShape, nullptr);
    pSheet->Select(pShape, 2, FALSE, FALSE, TRUE);
    CDrawGroup* pLabels = pShape->GetLabelsGroup();
    ASSERT_EQ(pLabels->GetChildCount(), 1);
    pSheet->Select(pLabels->GetChild(0), 2, FALSE, FALSE, TRUE);
    CStatus status;
    ASSERT_FALSE(CEditSession::Begin(m_pPage, status).IsFailure());
    m_pPlain->SetOrientation(status, 1);
    pSheet->SyncShapes(FALSE);
    CEditSession::End(m_pPage, status);
    EXPECT_EQ(ShapeOf(pSheet, m_pPlain), pShape) << "the same shape";
    EXPECT_EQ(ShownPins(pShape), FreshPlacement(m_pPlain, m_pPlain->GetDefinition()));
    EXPECT_NE(pSheet->GetSelectionSet().FindEntry(pShape), nullptr);
    ASSERT_EQ(pLabels->GetChildCount(), 1);
    EXPECT_NE(pSheet->GetSelectionSet().FindEntry(pLabels->GetChild(0)), nullptr) << "the label made again";
    EXPECT_EQ(pSheet->GetSelectionCount(), 2) << "and the one it replaced gone from the selection";
    CRect body;
    pShape->GetBodyRect(&body);
    EXPECT_EQ(body.TopLeft(), CPoint(m_pPlain->GetX(), m_pPlain->GetY()));
    {
        CInstanceShape fresh(m_pPlain, nullptr);
        EXPECT_EQ(pShape->GetGraphicsGroup()->m_rect, fresh.GetGraphicsGroup()->m_rect);
    }
    // The fresh shape took the element's link with it.
    AttachShapeToObject(m_pPlain, pShape);
}

TEST_F(InstanceFollowsSymbol, ASavedSymbolEditShowsOnTheOpenSheetAndAfterItOpensAgain) {
    CSheetDoc* pSheet = OpenSheet();
    ASSERT_NE(pSheet, nullptr);
    CInstanceShape* pPlain = ShapeOf(pSheet, m_pPlain);
    ASSERT_NE(pPlain, nullptr);
    ASSERT_EQ(ShownPins(pPlain).size(), 2u);
    pSheet->Select(pPlain, 2, FALSE, FALSE, TRUE);
    // A wire selected beside it.
    CDrawObj* pWire =
        GetObjectShape(static_cast<CModelObject*>(m_pPage->GetList(CDrawingPage::kPolylines).GetAt(0)));
    ASSERT_NE(pWire, nullptr);
    pSheet->Select(pWire, 2, FALSE, FALSE, TRUE);
    CRect plainBody, turnedBody;
    pPlain->GetBodyRect(&plainBody);
    ShapeOf(pSheet, m_pTurned)->GetBodyRect(&turnedBody);

    auto* pSymbolDoc = dynamic_cast<CDesignTypeDoc*>(m_pProject->OpenDesignTypeDocument(m_pSymbol));
    ASSERT_NE(pSymbolDoc, nullptr);
    EditSymbol(pSymbolDoc);
    ASSERT_TRUE(pSymbolDoc->SaveSymbol());
    CStatus status;
    ASSERT_EQ(m_pView->CountSignals(status), 3) << "the edit reached the definition";

    ExpectCurrent(pSheet, "on the open sheet");
    EXPECT_FALSE(CEditSession::IsOpen(m_pPage)) << "the sheet's capture ends with the update";
    CInstanceShape* pShown = ShapeOf(pSheet, Instance("Q1"));
    ASSERT_NE(pShown, nullptr);
    EXPECT_NE(pSheet->GetSelectionSet().FindEntry(pShown), nullptr) << "the selection stays";
    EXPECT_NE(pSheet->GetSelectionSet().FindEntry(pWire), nullptr);
    EXPECT_EQ(pSheet->GetSelectionSet().FindEntry(ShapeOf(pSheet, Instance("Q2"))), nullptr)
        << "and what was not selected is not";
    CRect body;
    pShown->GetBodyRect(&body);
    EXPECT_EQ(body, plainBody) << "the place stays";
    ShapeOf(pSheet, Instance("Q2"))->GetBodyRect(&body);
    EXPECT_EQ(body.TopLeft(), turnedBody.TopLeft()) << "the turned one keeps its corner";

    // The modified sheet hands its page back when it closes; the page is read again.
    pSheet->OnCloseDocument();
    m_pPage = LoadPage();
    ASSERT_NE(m_pPage, nullptr);
    pSheet = OpenSheet();
    ASSERT_NE(pSheet, nullptr);
    ExpectCurrent(pSheet, "opened again");
}

// The instances a symbol's save makes again are selected again as they were, not by the user: no
// instance notice goes out to the other running copies for them.
TEST_F(InstanceFollowsSymbol, ReselectingTheInstancesAfterASymbolSavePostsNoNotice) {
    m_app->GetEditSettings()->SetBoolSetting3(1);
    const UINT nNotice = m_app->m_nInstanceNoticeMessage;
    ASSERT_NE(nNotice, 0u);
    const auto pending = [nNotice] {
        int nCount = 0;
        MSG msg;
        while (::PeekMessageA(&msg, nullptr, nNotice, nNotice, PM_REMOVE))
            ++nCount;
        return nCount;
    };
    CSheetDoc* pSheet = OpenSheet();
    ASSERT_NE(pSheet, nullptr);
    pSheet->Select(ShapeOf(pSheet, m_pPlain), 2, FALSE, FALSE, TRUE);
    auto* pSymbolDoc = dynamic_cast<CDesignTypeDoc*>(m_pProject->OpenDesignTypeDocument(m_pSymbol));
    ASSERT_NE(pSymbolDoc, nullptr);
    EditSymbol(pSymbolDoc);
    pending();
    ASSERT_TRUE(pSymbolDoc->SaveSymbol());
    CInstanceShape* pShown = ShapeOf(pSheet, Instance("Q1"));
    ASSERT_NE(pShown, nullptr);
    EXPECT_NE(pSheet->GetSelectionSet().FindEntry(pShown), nullptr) << "selected again";
    EXPECT_EQ(pending(), 0);
}

} // namespace
} // namespace wd::test
