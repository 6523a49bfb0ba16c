// Stand-ins for what the front end gives the shapes: services whose dialogs answer as the test
// says (and may change the element as a dialog would), and a sheet document that records the
// notices it receives. ShapeServicesScope installs the services for a test's lifetime.
#pragma once

#include "dbcore/objects/model_object.h"
#include "graphics/objects/draw_obj.h"
#include "graphics/shapes/shape_services.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

// A design object of the kind the test chooses.
class KindStub : public CModelObject {
public:
    explicit KindStub(int nKind) : CModelObject(FALSE), m_nKind(nKind) {}
    int GetKind(CStatus& status) const override {
        status = 0;
        return m_nKind;
    }
    int m_nKind;
};

class StandInPropItem : public CDesignPropEditor {
public:
    StandInPropItem(BOOL bValid, int nAnswer) : m_bValid(bValid), m_nAnswer(nAnswer) {}
    BOOL IsValid() override { return m_bValid; }
    int Edit() override { return m_nAnswer; }
    BOOL m_bValid;
    int m_nAnswer;
};

class StandInServices : public CShapeServices {
public:
    BOOL GetBoolSetting3() override { return m_bOption3; }
    void SetBoolSetting3(BOOL bValue) override { m_bOption3 = bValue; }
    UINT GetInterInstanceMessage() override { return m_nMessage; }
    std::unique_ptr<CDesignPropEditor> CreateDesignPropItem(CModelObject* pObject, CShapeDocument*,
                                                            CModelDocument*, CHierarchyContext*,
                                                            int) override {
        m_propItemObjects.push_back(pObject);
        return std::make_unique<StandInPropItem>(m_bPropValid, m_nPropAnswer);
    }
    BOOL EditGraphicStyle(CModelObject* pObject, BOOL bFilled) override {
        m_styleCalls.push_back({pObject, bFilled});
        if (m_bAccept && m_onStyle)
            m_onStyle(pObject);
        return m_bAccept;
    }
    BOOL EditFontStyle(CFontStyleRequest& request) override {
        m_fontRequests.push_back(request);
        if (m_bAccept && m_onFont)
            m_onFont(request);
        return m_bAccept;
    }
    BOOL EditItemName(CItemNameRequest& request) override {
        m_nameRequests.push_back(request);
        request.bNameChanged = m_bNameChanged;
        request.strText = m_strEditedText;
        return m_bAccept;
    }

    BOOL m_bOption3 = FALSE;
    UINT m_nMessage = 0;
    BOOL m_bPropValid = TRUE;
    int m_nPropAnswer = 1;
    BOOL m_bAccept = TRUE;
    BOOL m_bNameChanged = FALSE;
    CString m_strEditedText;
    std::function<void(CModelObject*)> m_onStyle;
    std::function<void(CFontStyleRequest&)> m_onFont;
    std::vector<CModelObject*> m_propItemObjects;
    std::vector<std::pair<CModelObject*, BOOL>> m_styleCalls;
    std::vector<CFontStyleRequest> m_fontRequests;
    std::vector<CItemNameRequest> m_nameRequests;
};

class ShapeServicesScope {
public:
    explicit ShapeServicesScope(CShapeServices* pServices) : m_pOld(SetShapeServices(pServices)) {}
    ~ShapeServicesScope() { SetShapeServices(m_pOld); }
    ShapeServicesScope(const ShapeServicesScope&) = delete;
    ShapeServicesScope& operator=(const ShapeServicesScope&) = delete;

private:
    CShapeServices* m_pOld;
};

// A shape edited in the design's property editor counts the edit only when the editor could be
// made and the user confirmed it; every try asks for the editor of pObject.
inline void ExpectEditCountsOnlyWhenConfirmed(CDrawObj& shape, CModelObject* pObject) {
    struct Case {
        BOOL bValid;
        int nAnswer;
        BOOL bEdited;
    };
    for (const Case& c : {Case{TRUE, 1, TRUE}, Case{TRUE, 0, FALSE}, Case{FALSE, 1, FALSE}}) {
        StandInServices services;
        services.m_bPropValid = c.bValid;
        services.m_nPropAnswer = c.nAnswer;
        ShapeServicesScope scope(&services);
        EXPECT_EQ(shape.EditProperties(0, 0, nullptr), c.bEdited) << c.bValid << c.nAnswer;
        EXPECT_EQ(services.m_propItemObjects, std::vector<CModelObject*>{pObject});
    }
}

// An instance's context that finds the mirror in its map, and the one it owns, as set.
class StandInMirrors : public CHierarchyContext {
public:
    CModelObject* FindInMapByMaster(CModelObject*, CStatus&) override { return m_pMapped; }
    CModelObject* FindOwnedByMaster(CModelObject*, CStatus&) override { return m_pOwned; }
    CModelObject* m_pMapped = nullptr;
    CModelObject* m_pOwned = nullptr;
};

class StandInSheetDocument : public CShapeDocument {
public:
    BOOL IsSheetDocument() const override { return m_bSheet; }
    CHierarchyContext* GetInstanceContext() override { return m_pContext; }
    std::vector<CDrawObj*> GetSelection() override { return m_selection; }
    void Select(CDrawObj* pObj, int nSelect, BOOL bRedraw, BOOL bUpdateCounts, BOOL bQuiet) override {
        m_selection.push_back(pObj);
        m_selectArgs.push_back({nSelect, bRedraw, bUpdateCounts, bQuiet});
    }
    void Deselect(CDrawObj* pObj, BOOL bRedraw, BOOL bUpdateSelection) override {
        m_notices.push_back("deselect");
        m_deselected.push_back(pObj);
        m_deselectFlags.emplace_back(bRedraw, bUpdateSelection);
    }
    void InvalidateRect(const CRect* pRect, BOOL bRedraw, BOOL bUpdateSelection) override {
        m_invalidated.push_back(pRect != nullptr ? *pRect : CRect(-1, -1, -1, -1));
        m_invalidateFlags.emplace_back(bRedraw, bUpdateSelection);
    }
    void OnLabelChange(CPropertyItem*, CModelObject*) override { m_notices.push_back("change"); }
    void OnLabelUpdate(CPropertyItem*, CModelObject*, int nFlag) override {
        m_notices.push_back("update " + std::to_string(nFlag));
    }
    void OnLabelEditEnd(CPropertyItem*) override { m_notices.push_back("end"); }

    BOOL m_bSheet = TRUE;
    CHierarchyContext* m_pContext = nullptr;
    std::vector<CDrawObj*> m_selection;
    // The code, redraw, update-counts and quiet flags of each selection.
    std::vector<std::array<int, 4>> m_selectArgs;
    std::vector<CDrawObj*> m_deselected;
    std::vector<CRect> m_invalidated;
    // The redraw and update-selection flags of each deselection and invalidation.
    std::vector<std::pair<BOOL, BOOL>> m_deselectFlags, m_invalidateFlags;
    std::vector<std::string> m_notices;
};
