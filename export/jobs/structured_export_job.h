// CExportJobF: the target of an export job as one EDIF netlist (an s-expression file), written
// in two streams that become one file:
//
//     (edif board                                   the main stream: the head, the design
//       (edifVersion 2 0 0) ...                     header's fields as properties of (written),
//       (library PARTS ...                          and a cell for each part definition with
//         (cell RES (cellType GENERIC) ...          its ports
//           (view netlist (viewType NETLIST)
//             (interface (port &1 (direction INOUT)) ...))))
//       )
//       (library DESIGNS ...                        the second stream: one cell per block, the
//         (cell DEF2 ... (interface ...)            blocks of hierarchical instances first, so
//           (contents                               that every cell is declared before a cell
//             (instance R1 (viewRef netlist         that places it
//               (cellRef RES (libraryRef PARTS)))
//               (property Value (string "1k")))
//             (instance U1 ... (cellRef DEF2 (libraryRef DESIGNS))))
//             (net IN (joined (portRef &1 (instanceRef R1)) (portRef A))))))
//       )
//       (design board (cellRef board (libraryRef DESIGNS))))
//
// Both streams are gathered in memory; the second is appended to the first and the file is
// written whole when the job finished (never in part: see CJobOutput). A block is named after its
// definition (the top one after the job's base name, with a number where a definition has that
// name) and written once, so that no two cells of the library share a name.
//
// Names EDIF cannot hold are rewritten unless names are kept: "+", "-", "\" and "/" become texts
// of their own, any other character but a letter, digit or "_" becomes "_", and a name starting
// with anything but a letter (a digit, "_") is written after "&". The first place a rewritten name is written
// declares it, (rename R_1 "R-1"), and the message log says so. Over one export every name has one written
// form and every written form stands for one name: a rewrite that meets a name already taken (as
// EDIF compares them, ignoring case) takes a number, with a warning naming both.
#pragma once

#include "export/framework/job.h"

#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

class CInstanceItem;

class CExportJobF : public CJob {
public:
    // The six options of the export, shared by the nested jobs.
    struct COptions {
        int nKeepNames = 0;             // 1: names as they are, 0: rewritten where EDIF needs it
        int nNoDefinitions = 0;         // 1: no library of part definitions
        int nUsePinText = 1;            // 1: pins by name, child items by name; 0: by number, path
        int nSubInstanceProperties = 0; // 1: each net's properties
        int nShortPartHead = 1;         // 0: each part instance marked as a part
        int nChildProperties = 0;       // 1: each part's pins with their properties
    };
    struct CStreams;

    // The top-level export into the file at the path: options word 1, or 0x40 with the flag.
    CExportJobF(CModelObject* pTarget, const CString& outputPath, const CString& firstName,
                const CString& secondName, int nKeepNames, int nNoDefinitions, int nUsePinText,
                int nSubInstanceProperties, int nShortPartHead, int nChildProperties, int nFlag);
    CExportJobF(CModelObject* pTarget, const CString& outputPath, const CString& firstName,
                const CString& secondName, const COptions& options, int nFlag);
    // The block of one design (the target itself or a hierarchical instance) and those below it.
    CExportJobF(CModelObject* pTarget, CStreams& streams, const CString& blockName, const CString& firstName,
                const CString& secondName, uint32_t nOptions);
    ~CExportJobF() override;

private:
    void ExportDesign();
    void WriteDesignBlocks();
    void WriteNested();
    void WritePartDefinitions();
    void WriteBlockHead();
    void WriteChildren();
    void WriteParts();
    void GatherPartPins(const CString& group);
    void WritePartProperties();
    void WriteChildProperties();
    void WriteConnections();
    void WriteNets();
    void WriteProperty(CJobOutput& out, const char* pszOpen, const CString& name, const CString& value);

    // The names as the file writes them: the declaring form (a rename entry where the name is
    // rewritten), and the referring form.
    void PutDeclared(CJobOutput& out, const CString& name);
    void PutDeclaredAs(CJobOutput& out, const CString& name, const CString& form, BOOL bChanged);
    void PutReferred(CJobOutput& out, const CString& name);
    // A written form of the name that no name has yet, for a second object of that name.
    CString WrittenApart(const CString& name);
    // A written form some name has (as EDIF compares them, ignoring case).
    bool IsTaken(const CString& form) const;
    CString Written(const CString& name, BOOL& bChanged);
    // A text inside quotes: EDIF strings hold no quote, and "%" opens a character code.
    static CString Quoted(const CString& text);

    CStreams* m_pStreams = nullptr;
    std::unique_ptr<CStreams> m_pOwnStreams;
    CString m_blockName;
    // The pins of this block's parts by the net of the definition each joins, in the walk's order.
    std::unordered_map<const CModelObject*, std::vector<std::pair<CString, CString>>> m_partPins;
};
