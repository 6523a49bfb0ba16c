// CExportJobD: the target of an export job and every hierarchical instance below it as one
// structural VHDL file. Each definition becomes an entity with its architecture; those of the
// hierarchical instances come first, depth first, so that every entity is analysed before the
// architectures that place it. Every block begins with the user's header text (the library and
// use clauses), and every port and signal declaration ends with the user's suffix text (the type):
//
//     library ieee;                                    the header text
//     use ieee.std_logic_1164.all;
//     entity DEF1 is
//       port (
//         A : out std_logic;                           direction by the port's type
//         D0 : inout std_logic
//       );
//     end entity DEF1;
//
//     architecture structure of DEF1 is
//       component RES is                               one per part type the block places
//         port (
//           P1 : inout std_logic;                      direction by the pin's type
//           ...
//       end component;
//       component DEF2 is ... end component;           one per definition it places
//       signal N0 : std_logic;                         its nets that are no port
//     begin
//       R1 : RES port map (P1 => VIN, P2 => VOUT);     a part: its pins ('Z' or open unconnected)
//       U1 : DEF2 port map (A => A, ...);              a hierarchical instance
//     end architecture structure;
//
// Names pass the name rule. Rewriting mode gives plain identifiers: "+", "-" and "\" become words,
// any other character but a letter, digit or "_" its code between "_", a name that does not begin
// with a letter a prefix of its place (C types, N nets and ports, U instances, P pins), and a
// reserved word stops the job. Escape mode writes any name VHDL cannot take as it is as an
// extended identifier (\name\, a backslash in it doubled), reserved words included. Two names of
// one block that come out alike (VHDL ignores case) are two: the later one takes a number and
// the user is warned, naming both.
#pragma once

#include "export/jobs/block_netlist_shared.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

class CInstanceItem;
class CJobOutput;

class CExportJobD : public wd_block_netlist::CBlockNetlistJob {
public:
    // The top-level export into the file at the path: options word 1, or 0x40 with the flag. The
    // header text loses its carriage returns.
    CExportJobD(CModelObject* pTarget, const CString& outputPath, const CString& firstName,
                const CString& secondName, int nEscapeMode, const CString& header, const CString& suffix,
                int nFlag);
    // The nested export of one hierarchical instance into its creator's file.
    CExportJobD(CInstanceItem* pInstance, CJobOutput* pSharedOut, const CString& firstName,
                const CString& secondName, int nEscapeMode, const CString& header, const CString& suffix,
                uint32_t nOptions);

    // The name rule, in place; the owner names what the name belongs to in the messages. 1 when
    // the place's prefix must stand before the name (written only outside escape mode); an empty
    // or (outside escape mode) reserved name stops the job.
    BOOL CheckName(CString& name, const CString& owner);

    enum ERuleResult { kPlain = 0, kPrefix = 1, kReserved = -1, kEmpty = -2 };
    // The rule without a job.
    static ERuleResult ApplyNameRule(CString& name, bool bEscape);
    // The name (any case) is a reserved word of VHDL.
    static bool IsReservedWord(const CString& name);
    static constexpr int kReservedWords = 115;
    static constexpr int kReservedSlots = 797;

private:
    // Where a name stands: each place has its prefix, and names of one block keep apart.
    enum EPlace : char { kType = 'C', kNet = 'N', kLabel = 'U', kPin = 'P' };
    struct CNameScope {
        // The folded name written -> the original name it was written for.
        std::unordered_map<std::string, CString> written;
        // Place and original name -> the name written.
        std::unordered_map<std::string, CString> names;
    };

    void WriteBlock() override;
    void WriteEntity(const CString& blockName);
    void WriteComponents();
    void WriteComponent(const CString& type, const CString& scope);
    void WriteSignals(const CString& blockName);
    void WriteInstances();
    void WriteParts();
    void WriteConnections();
    // The name as it is written at the place: ruled, prefixed, and kept apart from the other names
    // of the block (the scope of a component's pins is the component).
    CString Name(const CString& name, EPlace place, const CString& owner, const CString& scope = CString());
    void PutPortEntry(const CString& name, const char* pszDirection, bool& bFirst, const char* pszIndent);

    bool m_bEscape;
    CString m_header, m_suffix;
    std::unordered_map<std::string, CNameScope> m_scopes;
    std::vector<std::pair<CString, CString>> m_aliases;
};
