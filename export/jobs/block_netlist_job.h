// CExportJobC: the target of an export job and every hierarchical instance below it as one
// structural Verilog file. Each definition becomes one module; the modules of the hierarchical
// instances come first, depth first, so that every module precedes the modules that use it, and
// before each level's modules stand the declarations of the part types it places:
//
//     module RES (\1 , \2 );            one per part type (its first property's text), its pins
//     inout \1 ;                        by type: input (0, 7), inout (2), output (others)
//     inout \2 ;
//     endmodule
//
//     module DEF1 (A, Y, P, D0, D1,     the block: its pins (a line break past column 60)
//         D2, D3);
//     output A;                         direction by the pin's type: input 0, inout 2, output
//     ...
//
//     RES R1 (.\1 (IN), .\2 (OUT)       a part group: its pins that are connected
//     );
//     DEF2 U1 (.A(A), .Y(N7), ...);     a hierarchical instance: its module, its name, its pins
//     endmodule
//
// A module is named after its definition (the top one after the job's base name), so that every
// instance of a definition refers to one module, written once. Every name passes the name check:
// a reserved word (one of 76 Verilog keywords) or an empty name stops the job with its message; a
// name with a character other than a letter, digit, "_" or "$" (a warning for each), or with a
// first character other than a letter or "_", is written as an escaped identifier ("\name ").
// An instance named as a net of its module (one scope in Verilog) takes a number: R1_2.
#pragma once

#include "export/jobs/block_netlist_shared.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_set>

class CInstanceItem;
class CJobOutput;
struct CPinConnection;

class CExportJobC : public wd_block_netlist::CBlockNetlistJob {
public:
    // The top-level export into the file at the path: options word 1, or 0x40 with the flag.
    CExportJobC(CModelObject* pTarget, const CString& outputPath, const CString& firstName,
                const CString& secondName, int nFlag);
    // The nested export of one hierarchical instance into its creator's file.
    CExportJobC(CInstanceItem* pInstance, CJobOutput* pSharedOut, const CString& firstName,
                const CString& secondName, uint32_t nOptions);

    // The name check, in place; the owner names what the name belongs to in the messages. 1.
    BOOL CheckName(CString& name, const CString& owner);
    // The same without a job: false (the message reported and handed back) for a reserved or
    // empty name, which a job stops at.
    static bool CheckNameText(CString& name, const CString& owner, CString& message);

    // The reserved-word table's hash of a lower-case name: every byte as a signed 8-bit value.
    static uint16_t HashName(const CString& lowerName);
    // The name (any case) is one of the table's reserved words.
    static bool IsReservedWord(const CString& name);
    static constexpr int kReservedWords = 76;
    static constexpr int kReservedSlots = 535;

private:
    void WriteBlock() override;
    void WriteNested();
    void WriteDeclarations();
    void WriteHeader(const CString& blockName);
    void WriteGroups();
    void WriteConnections();
    void PutPinEntry(const CString& pin, const CPinConnection& connection, const CString& owner,
                     bool& bFirst);
    CString Checked(const CString& name, const CString& owner);
    // Verilog names a module's nets and instances in one scope: an instance named as a net of its
    // module takes a number that no net or instance has (logged).
    void GatherInstanceNames();
    CString InstanceName(const CString& name);
    using CBlockNetlistJob::Put;
    void Put(const char* pszText);
    void PutId(UINT nID);

    std::unordered_set<std::string> m_netNames, m_instanceNames;
};
