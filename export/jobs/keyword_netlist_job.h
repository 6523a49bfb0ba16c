// CExportJobE: the target of an export job as a SPICE deck, and in its two-file mode a name table
// besides (the nets' numbers with their names). The deck:
//
//     * <field 3, 46 wide> Date: <date>        seven header lines, comments of the deck
//     * <field 1, 46 wide> Rev: <field 2>
//     * <field 4> ... <field 8>
//     <the notes' lines>                       the lines after a note ".SPICE" that start with "|"
//     * IN IN NET                              the nets of the target (the name table's lines)
//     R1 IN OUT 1k                             a part group: its reference, the nets at its pins
//                                              in pin order, its first property (value or model)
//     XU1 A N12 VCC D0 D1 D2 D3 32768 DEF1     a hierarchical instance: its pins, its definition
//     .SUBCKT DEF1 A Y P D0 D1 D2 D3 E1        each definition below, once, after the deck that
//     ...                                      holds it: its parts and instances as above
//     .ENDS
//     .END                                     the end of the deck, after every subcircuit
//
// A net is named by its name in single-file mode, by its number (the identity word of its mirror)
// in two-file mode. A pin that no net holds gets, with the numbering option, a generated number
// counting down from 32768 over the whole export; the count stops (the job fails with its message)
// before it reaches the numbers real nets use (in two-file mode the items' numbers, in single-file
// mode net names that are numbers), so no node is written twice.
#pragma once

#include "export/framework/job.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_set>

class CInstanceItem;
class CJobOutput;

class CExportJobE : public CJob {
public:
    // The top-level export: the deck at the main path and, outside single-file mode, the name table
    // at its path. Options word 1, or 0x40 with the flag.
    CExportJobE(CModelObject* pTarget, const CString& mainPath, const CString& tablePath,
                const CString& firstName, const CString& secondName, int nNumbering, int nSingleFile,
                int nFlag);
    // The nested export of one hierarchical instance into its creator's deck.
    CExportJobE(CInstanceItem* pInstance, CJobOutput* pSharedMain, const CString& firstName,
                const CString& secondName, int nNumbering, int nSingleFile, uint32_t nOptions);
    ~CExportJobE() override;

    // The text before the first blank, and the text after it (empty without a blank).
    static void SplitName(const CString& name, CString& first, CString& second);
    // Left-justified in n characters: padded with blanks or cut.
    static CString FixedWidth(const CString& text, int n);
    // The first generated number of an export.
    static constexpr int32_t kFirstGeneratedNumber = 32768;

private:
    void WriteHeader();
    void WriteNotes();
    void WriteBody();
    void WriteNested();
    void WriteBlockHeader();
    void WriteNameTable();
    // A generated number for a pin without a net; empty (the job stopped) when none is left.
    CString TakeNumber();
    CString PartPinText();
    CString ConnectionPinText();
    void Field(const CString& text);
    void Line();

    std::unique_ptr<CJobOutput> m_pOwnMain;
    std::unique_ptr<CJobOutput> m_pTable;
    CJobOutput* m_pMain = nullptr;
    int m_nNumbering;
    int m_nSingleFile;
    // Sub-instance master names -> the names' first parts are how their nets are referred to.
    std::unordered_set<std::string> m_names;
};
