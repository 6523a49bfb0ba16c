// CExportJobA: the target of an export job as three files side by side: a binary parts file, a
// binary nets file and a text notes file, each named after the target with its own ending.
// Little-endian; a short string is one length byte and the bytes, no terminator.
//
// Parts file:  uint8 n, string 3120 and a zero byte (n bytes), uint32 part record count, uint32
//              name area size (the group names' lengths plus 1, summed), uint32 0, uint32 0, the
//              1320-byte header block, then the part records:
//                uint32 length of what follows; short strings value, definition name, reference
//                text, group name; 12 bytes identity number (decimal, zero-padded); 8 short
//                strings part fields; short string named value; per pin: 1, '(', short string
//                "name", short string {text}, short string type text, 1, ')'.
// Header block: uint16 1, int16 property 7013, int16 property 7014, uint16 0, uint8 date length
//              (at most 18), 18 bytes date, then 8 x (uint8 length, 128 bytes) fields 1..8.
// Nets file:   per net a head, its pin entries and a 0 byte. Heads: "NET", member class byte,
//              short string name (a net with a port); 'G', name (a global net); 'S', 3, name,
//              uint16 0. A pin entry: short strings pin instance name, pin number, pin name,
//              "00", properties 3448 and 3494 of the pin instance; uint8 pin type (0..7, else 3).
// Notes file:  the runs of notes lines that start with '|' (see WriteNotes).
//
// The counts are those of the records written; the files reach the disk only when the whole
// export finished (a stopped job leaves none of them, and earlier files of the names stay).
#pragma once

#include "export/framework/job.h"

class CExportJobA : public CJob {
public:
    // nFlag nonzero: texts through the masters (option 0x40).
    CExportJobA(CModelObject* pTarget, const CString& firstName, const CString& secondName, int nFlag,
                int nFormatCode = 0);
    ~CExportJobA() override;

    // Size of the parts file's header block.
    static constexpr size_t kHeaderBlockSize = 1320;

private:
    void Run();
    void WritePartsStart();
    void WritePartRecords();
    void WriteNets();
    void WriteNotes();
    void WritePinEntry(CJobOutput& out);

    std::unique_ptr<CJobOutput> m_pNets, m_pParts, m_pNotes;
};
