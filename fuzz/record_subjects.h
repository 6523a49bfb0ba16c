// The design records the record fuzz target reads and its seed writer writes: every reader of
// the database's stream records that exists outside a whole page, each with the empty object it
// reads into and the context that object needs (a document, a page of it, a drawing, an instance
// element, a wire, a named list).
#pragma once

#include "dbcore/model_engine.h"
#include "elements/pages/drawing_page.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CDrawing;
class CElementItem;
class CNamedList;
class CWireElement;

namespace wd_fuzz {

using Bytes = std::vector<uint8_t>;

// The owner of the context's page: its pages belong to the context's document.
class CFuzzPageOwner : public CPageOwner {
public:
    explicit CFuzzPageOwner(CModelDocument* pDocument) : m_pDocument(pDocument) {}
    CModelDocument* GetOwnerDocument(CStatus& status) override;
    int32_t TakeElementId() override { return ++m_nCounter; }
    int32_t GetElementIdCounter() const override { return m_nCounter; }
    void NotifyPageChanged(CStatus& status, const CString&) override;
    BOOL IsPageModified(const CString&) const override { return FALSE; }
    int GetPageNumber(const CString&, CStatus& status) const override;

private:
    CModelDocument* m_pDocument;
    int32_t m_nCounter = 0;
};

struct CContext {
    CContext();
    ~CContext();
    CContext(const CContext&) = delete;
    CContext& operator=(const CContext&) = delete;

    // What a refused read must leave as it was: the document's collections (its atom and font
    // tables only grow, and a name or font read on the way is harmless).
    std::string DocumentState() const;
    // The other document's name atoms and fonts, at the same numbers: first-layout records name
    // them by number, as the design file's own tables do.
    void TakeTablesOf(const CContext& other);

    CModelEngine m_engine;
    CModelDocument m_document;
    CFuzzPageOwner m_owner;
    CDrawingPage m_page;
    std::unique_ptr<CDrawing> m_pDrawing;
    std::unique_ptr<CElementItem> m_pElement;
    std::unique_ptr<CWireElement> m_pWire;
    std::unique_ptr<CNamedList> m_pList;
};

// One reader: the object it reads into, loaded and saved in the layout asked for.
class CSubject {
public:
    virtual ~CSubject() = default;
    virtual void Load(CStatus& result, CFile* pStream, bool bSecondLayout) = 0;
    virtual void Save(CStatus& result, CFile* pStream, bool bSecondLayout) = 0;
};

struct CReader {
    const char* name;
    bool bTwoLayouts;
    std::unique_ptr<CSubject> (*pfnMake)(CContext& context);
    // The reader promises that a refused record leaves its object as it was (containers, the
    // directory, records read whole); the others' objects are readers' forms, dropped on failure.
    bool bKeepsOnRefusal = false;
};

const std::vector<CReader>& Readers();

// The subject's record, or false when it cannot be saved.
bool SaveBytes(CSubject& subject, bool bSecondLayout, Bytes& bytes);
CStatus LoadBytes(CSubject& subject, bool bSecondLayout, const Bytes& bytes);

} // namespace wd_fuzz
