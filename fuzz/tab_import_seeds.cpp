// Writes the seed corpus of the property-table import's fuzz target:
//   fuzz_tab_import_seeds <folder>
// The generated design's page table with and without pins as the export writes it, one with an
// edited value, one with CR LF line ends and one without its last line end; the entry table of
// the second-family design, keyed by list and entry and by the entry alone.
#include "export/tab_export/tab_export.h"
#include "foundation/error_report.h"
#include "fuzz/tab_fuzz_host.h"

#include "fuzz/seed_file.h"

#include <string>

int main(int argc, char** argv) {
    if (argc < 2)
        return 2;
    const std::string folder = argv[1];
    CMessageBoxesOff boxesOff;
    wd_fuzz::CTableHost host;
    std::string withPins;
    std::string withoutPins;
    CTabExportOptions options;
    options.bPins = TRUE;
    if (!BuildTabTable(host, options, withPins))
        return 1;
    options.bPins = FALSE;
    BuildTabTable(host, options, withoutPins);
    wd_fuzz::WriteSeedFile(folder + "/pins.tab", withPins);
    wd_fuzz::WriteSeedFile(folder + "/plain.tab", withoutPins);
    std::string crlf;
    for (char c : withPins)
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    wd_fuzz::WriteSeedFile(folder + "/crlf.tab", crlf);
    wd_fuzz::WriteSeedFile(folder + "/unterminated.tab", withPins.substr(0, withPins.size() - 1));
    std::string quoted = withoutPins;
    const size_t at = quoted.find("\tU1");
    if (at != std::string::npos)
        quoted.insert(at + 1, "\"  a\tb \"\"q\"\"\"\t");
    wd_fuzz::WriteSeedFile(folder + "/quoted.tab", quoted);
    wd_fuzz::CEntryTableHost entryHost;
    std::string entries;
    options.bPins = TRUE;
    if (!BuildTabTable(entryHost, options, entries))
        return 1;
    wd_fuzz::WriteSeedFile(folder + "/entries.etab", entries);
    std::string oldKeys = entries;
    for (size_t at = oldKeys.find("PARTS/"); at != std::string::npos; at = oldKeys.find("PARTS/"))
        oldKeys.erase(at, 6);
    wd_fuzz::WriteSeedFile(folder + "/old_keys.etab", oldKeys);
    return 0;
}
