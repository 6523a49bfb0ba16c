// What the two block netlists (structural Verilog, structural VHDL) share: the reserved-word table
// and its hash, the definitions written once a run, the nested blocks written first, a block's
// ports in the order its declaration lists them and the nets a block declares.
#pragma once

#include "export/framework/job.h"
#include "platform/afx/core/string.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

class CInstanceItem;
class CJobOutput;

namespace wd_block_netlist {

// h = (h ^ c << (k + 8) ^ c << k) mod slots over the bytes, c the byte as a signed 8-bit value
// widened to 16 bits, k the index mod 8, all in 16-bit unsigned arithmetic.
constexpr uint16_t HashName(std::string_view name, uint16_t nSlots) {
    uint16_t h = 0;
    for (size_t i = 0; i < name.size(); ++i) {
        const auto c = static_cast<uint16_t>(static_cast<int16_t>(static_cast<int8_t>(name[i])));
        const unsigned k = static_cast<unsigned>(i % 8);
        h = static_cast<uint16_t>((h ^ static_cast<uint16_t>(c << (k + 8)) ^ static_cast<uint16_t>(c << k)) %
                                  nSlots);
    }
    return h;
}

// The reserved words in the slots of their hashes, built at compile time. Without probing each
// word must have its slot to itself (IsValid tells); with probing a word whose slot is taken goes
// to the next free one, and a look-up walks on until an empty slot.
template <size_t Slots, size_t Words>
class CReservedWords {
public:
    constexpr CReservedWords(const std::array<std::string_view, Words>& words, bool bProbe)
        : m_words(words), m_bProbe(bProbe) {
        static_assert(Words < Slots, "a table needs an empty slot");
        for (int16_t& slot : m_slots)
            slot = -1;
        for (size_t i = 0; i < Words; ++i) {
            size_t nSlot = HashName(words[i], Slots);
            while (m_slots[nSlot] != -1) {
                if (!bProbe) {
                    m_bValid = false;
                    return;
                }
                nSlot = (nSlot + 1) % Slots;
            }
            m_slots[nSlot] = static_cast<int16_t>(i);
        }
    }
    constexpr bool IsValid() const { return m_bValid; }
    // The name, already folded to the words' case, is one of them.
    constexpr bool Contains(std::string_view folded) const {
        for (size_t nSlot = HashName(folded, Slots); m_slots[nSlot] != -1; nSlot = (nSlot + 1) % Slots) {
            if (m_words[static_cast<size_t>(m_slots[nSlot])] == folded)
                return true;
            if (!m_bProbe)
                return false;
        }
        return false;
    }

private:
    std::array<std::string_view, Words> m_words;
    std::array<int16_t, Slots> m_slots{};
    bool m_bProbe;
    bool m_bValid = true;
};

// Module-wide: the blocks written so far, by name (so that a definition placed again is written
// once), for the run of one top-level job.
std::unordered_set<std::string>& WrittenBlocks();

// The base of the two block netlists: the one file of a run, which the top-level job owns and
// its nested jobs (one per hierarchical instance) share. The concrete job's constructor runs the
// export: RunTopLevel or RunNested.
class CBlockNetlistJob : public CJob {
protected:
    // The top-level job: its own file at the path; options word 1, or 0x40 with the flag.
    CBlockNetlistJob(CModelObject* pTarget, const CString& outputPath, const CString& firstName,
                     const CString& secondName, int nFlag);
    // A nested job: its creator's file; of the options only 0x40.
    CBlockNetlistJob(CInstanceItem* pInstance, CJobOutput* pSharedOut, const CString& firstName,
                     const CString& secondName, uint32_t nOptions);
    ~CBlockNetlistJob() override;

    // The top-level run: the run's shared state emptied before and after the block export (a class
    // library exception stops the job), then the file committed, or discarded when the job stopped.
    void RunTopLevel();
    void RunNested();
    // The target's block, and the blocks below it first: the walker's first pass, then (the job
    // alive) WriteBlock. Afterwards the walker's groups and hierarchy names go.
    void ExportBlock();
    virtual void WriteBlock() = 0;
    // Each hierarchical instance the walker stacked whose definition was not written yet, by the
    // nested job the callback makes for it (a job that stopped stops this one); then the walker's
    // hierarchy stack goes. The block name is settled then (GetBlockName).
    void WriteNestedBlocks(const std::function<std::unique_ptr<CJob>(CInstanceItem*)>& makeNested);
    // The block's name (BlockName), marked written. The top block is named after the design's
    // file, which may be a definition's name: it takes another (logged) once the blocks below it,
    // that definition's among them, are written.
    const CString& GetBlockName() const { return m_blockName; }

    // The walker's next part group: its reference and type (the text of the first property); false
    // at the end, and when a part lacks the text (the job stops).
    bool NextPartGroup(CString& reference, CString& type);

    void Put(const CString& text);
    CJobOutput* GetOutput() const { return m_pOut; }

private:
    std::unique_ptr<CJobOutput> m_pOwnOut;
    CJobOutput* m_pOut = nullptr;
    CString m_blockName;
};

// A block's end: the walker's groups and hierarchy names go.
void EndBlock(CJob& job);

// The block name of an instance's definition.
CString DefinitionName(CInstanceItem* pInstance);

// The block of the job's target: its definition's name, the top one after the job's base name.
CString BlockName(CJob& job);

// Each hierarchical instance the job's walker stacked whose definition was not written yet, through
// the nested job the callback runs (false when that job stopped: the outer one stops with it);
// then the walker's hierarchy stack goes.
void WriteNestedBlocks(CJob& job, const std::function<bool(CInstanceItem*)>& writeNested);

// A port of a block: a pin of the instance's master element or a port of its definition that no
// pin covers.
struct CBlockPort {
    CString name;
    // The net inside that the port joins, where it has another name; else empty.
    CString net;
    int32_t nType = -1;
    bool bPort = false;
};

// The block's ports in the order its declaration lists them: the pins in their order, then the
// ports no pin stands for by name (the index keeps those in no order of its own).
std::vector<CBlockPort> BlockPorts(CInstanceItem* pInstance);

// The nets a block declares (its sub-instances with pins that are no port), sorted by name: the
// index gives them in no order of its own.
std::vector<CString> DeclaredNets(CJob& job);

} // namespace wd_block_netlist
