// CExportJobB: the target of an export job as one text file of keyword lines, fields separated
// by string 2933, quoted fields in string 2932, lines ended by string 2934:
//
//     FLAT|HIERARCHICAL DESIGN <base name>
//     HEADER "<7014>" "<7013>" "<3824>" "<date>" "<field 1>" "<field 2>"     (then fields 3 and 4
//                                                    on a line, 5 to 8 on a line each)
//     PORT <type> "<name>"                           (the target's pins, then the names listed)
//     LIBRARY <file name>.lib                        (the masters' files)
//     ITEM PART "<value>" <definition> "<part definition>" <id> <group> [<units>]
//       "<field 1>" ... "<field 8>" "<named value>"  (a line end once past 60 columns)
//       ("<pin>" <text> <type>) ...                  (five to a line)
//     BLOCK "<net>" <id>                             (nets that reach no port)
//     ITEM HIER "<file>" OF "<connection>"           (each hierarchical instance, then its pins)
//       ("<pin>" <type>) ...
//     CONNECT (NET <type> "<port>") (NET LABEL "<label>") (PART <ref> <pin> <type>)
//       (HIER "<block>" "<pin>" <type>) (MASTER "<net>" <7014>)   (one line per net)
//     <label> <kind> "<name>" <id> <radix> "<value>" (the references)
//     NOTES ...                                      (the notes, top-level file only)
//
// Every hierarchical instance the walk found that is not marked external (property 3836) gets
// a file of its own (directory + its name + string 3101), written by a nested job.
#pragma once

#include "export/framework/job.h"

#include <memory>
#include <vector>

class CInstanceItem;

class CExportJobB : public CJob {
public:
    // The top-level export into the file at the path.
    CExportJobB(CModelObject* pTarget, const CString& outputPath, const CString& firstName,
                const CString& secondName, int nFlag, int nFormatCode = 0);
    // The files of the nested jobs, kept until the top-level job has finished: a stopped export
    // leaves none of them.
    using COutputs = std::vector<std::unique_ptr<CJobOutput>>;

    // A nested export of one hierarchical instance; nOptions carries the caller's 0x40 bit. Its
    // file, and those of its own nested jobs, go to the outputs when it finished.
    CExportJobB(CInstanceItem* pInstance, const CString& firstName, const CString& secondName,
                uint32_t nOptions, COutputs& finished);
    ~CExportJobB() override;

private:
    void RunSteps();
    void WriteHeader();
    void WriteChildren();
    void WriteSubInstances();
    void WriteSubConnections();
    void WriteFileNames();
    void WriteParts();
    void WritePins();
    void WriteConnections();
    void WriteReferences();
    void WriteNested();
    void WriteNotes();

    void Field(const CString& text);
    void Quoted(const CString& text);
    void Keyword(UINT nID);
    void EndLine();

    std::unique_ptr<CJobOutput> m_pOut;
    // The finished files of the nested jobs (the top-level job's own list, or its caller's).
    COutputs m_ownFinished;
    COutputs* m_pFinished = &m_ownFinished;
    bool m_bLineStart = true;
};
