// CLabel (kind 49): a named text placed on a wire or bus. The wire names its connection by its
// labels; on a bus the name must be a range name. The point-list element owns its labels and
// destroys them; every setter records the change on the owner's page first.
//
// Records, after the base part: int32 x, y, colour, orientation, font index, then the name
// string. The transfer record (second layout) adds the 60-byte LOGFONT of the font index when
// its low 16 bits are not 0, so that the font can be found again in another document.
#pragma once

#include "dbcore/objects/model_object.h"
#include "platform/win/gdi_types.h"

#include <cstdint>

class CPolylineElement;

constexpr int WD_KIND_LABEL = 49;
// The document font slot a label without a font of its own shows with.
constexpr int WD_LABEL_FONT_SLOT = 12;

class CLabel : public CModelObject {
public:
    // The readers' form: an empty name, everything else 0.
    explicit CLabel(CPolylineElement* pOwner);
    // The font (null: none of its own) is found or added in the document's font table.
    CLabel(const CString& name, CPolylineElement* pOwner, int32_t x, int32_t y, const LOGFONT* pFont,
           int nOrientation, int32_t nColor);
    CLabel(const CLabel&) = delete;
    CLabel& operator=(const CLabel&) = delete;

    void Load(CStatus& result, CFile* pStream) override { LoadAny(result, pStream, false); }
    void Save(CStatus& result, CFile* pStream) override { SaveAny(result, pStream, false); }
    void Load2(CStatus& result, CFile* pStream) override { LoadAny(result, pStream, true); }
    void Save2(CStatus& result, CFile* pStream) override { SaveAny(result, pStream, true); }
    int GetKind(CStatus& status) const override;
    CModelDocument* GetDocument(CStatus& status) override;
    CString GetName(CStatus& status) const override;

    CPolylineElement* GetOwner() const { return m_pOwner; }
    // A wire joined into another or cut in two hands its labels to the wire that keeps them.
    void SetOwner(CPolylineElement* pOwner) { m_pOwner = pOwner; }
    int32_t GetX() const { return m_x; }
    int32_t GetY() const { return m_y; }
    int32_t GetColor() const { return m_nColor; }
    int32_t GetOrientation() const { return m_nOrientation; }
    int GetFontIndex() const { return static_cast<uint16_t>(m_nFont); }
    // The font of the label's index, or of the document's label font slot for index 0.
    const LOGFONT* GetFont(CStatus& status);

    void SetFont(CStatus& result, const LOGFONT& font);
    // Empty: 0x80050d2b; on a bus, not a range name: 0x80050cad; nothing changes then.
    void SetName(CStatus& result, const CString& name);
    void SetPosition(CStatus& result, int32_t x, int32_t y);
    void SetOrientation(CStatus& result, int32_t nOrientation);
    void SetColor(CStatus& result, int32_t nColor);

private:
    void LoadAny(CStatus& result, CFile* pStream, bool bSecondLayout);
    void SaveAny(CStatus& result, CFile* pStream, bool bSecondLayout);
    void NoteOwner(int nPropagate);

    CPolylineElement* m_pOwner; // not owned
    CString m_name;
    int32_t m_x = 0;
    int32_t m_y = 0;
    int32_t m_nColor = 0;
    int32_t m_nOrientation = 0;
    int32_t m_nFont = 0;
};
