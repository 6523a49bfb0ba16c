// CDialog4107: one placed instance (template 4107): its own name, title and third text, its state
// (on, off or the document's default), its flag and the entry of its list it shows. OK writes
// them to the instance (through an instance, to its mirror; the state and flag stay the
// element's own); an empty name or title is refused and kept on its field. Shown through an
// instance, only the texts can change. The two radio buttons choose which of the entry's
// representations (its normal or its alternate drawing) the instance shows; three buttons open
// the instance's property items, its file reference and its two texts, each written at once.
#pragma once

#include "platform/afx/dialogs/dialog.h"
#include "platform/afx/windows/controls.h"

class CKind13Element;
class CListEntry;
class CModelObject;
class CShapeDocument;

class CDialog4107 : public CDialog {
    DECLARE_DYNAMIC(CDialog4107)
public:
    static constexpr UINT kTemplate = 4107;
    static constexpr UINT kEntryCount = 5023;
    static constexpr UINT kEntryCombo = 5026;
    static constexpr UINT kReferenceEdit = 5122;
    static constexpr UINT kNameEdit = 5123;
    static constexpr UINT kThirdTextEdit = 5124;
    static constexpr UINT kFlagCheck = 5125;
    static constexpr UINT kTitle = 5128;
    static constexpr UINT kModeOn = 5129;
    static constexpr UINT kModeOff = 5130;
    static constexpr UINT kModeDefault = 5131;
    static constexpr UINT kPropertiesButton = 5136;
    static constexpr UINT kFileButton = 5137;
    static constexpr UINT kTextsButton = 5138;
    static constexpr UINT kNormalRadio = 5628;
    static constexpr UINT kAlternateRadio = 5629;

    CDialog4107(CModelObject* pElement, CShapeDocument* pDoc, CWnd* pParentWnd);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    void OnEntryChanged();
    void OnEditProperties();
    void OnEditFileProperty();
    void OnEditTexts();

    // The object whose properties are shown: the element's mirror when the sheet is shown
    // through an instance, else the element.
    CModelObject* ResolveTarget();

    CKind13Element* m_pElement;
    CShapeDocument* m_pDoc;
    // After OK: the entry chosen (null when none) and the representation chosen (null when the
    // entry offers neither).
    CListEntry* m_pSelectedEntry = nullptr;
    CModelObject* m_pDefinition = nullptr;
    // The selected entry's drawings by their extension (strings 6275 and 4732).
    CModelObject* m_pNormal = nullptr;
    CModelObject* m_pAlternate = nullptr;

    CComboBox m_entryCombo;
    CButton m_modeOn;
    CButton m_modeOff;
    CButton m_modeDefault;
    CString m_strEntryCount;
    CString m_strName;
    CString m_strReference;
    CString m_strThirdText;
    int m_nFlag = 0;
    // 0 the normal drawing (5628), 1 the alternate one (5629), -1 neither.
    int m_nRepresentation = 0;

protected:
    DECLARE_MESSAGE_MAP()

private:
    void FillFromElement();
    void FillEntryList();
    void EnableEditing(BOOL bEnable);
};
