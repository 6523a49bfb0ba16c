// libFuzzer target over the whole keyword import: any bytes as a keyword file (sections, header
// checks, record and table sections) applied to a small generated design's pages in both sheet
// modes; the header check's question is answered OK and Cancel in turn.
#include "converters/keyword/kw_import.h"
#include "foundation/error_report.h"
#include "fuzz/keyword_fuzz.h"
#include "fuzz/tab_fuzz_host.h"
#include "platform/win/dialogs/message_box.h"

#include <cstdint>

namespace {

int s_nQuestions = 0;

int AnswerInTurn(HWND, LPCSTR, LPCSTR, UINT) {
    return ++s_nQuestions % 2 == 0 ? IDOK : IDCANCEL;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static wd_fuzz::CTableHost s_host;
    static CMessageBoxesOff s_boxesOff;
    static const WdMessageBoxHandler s_previous = WdSetMessageBoxHandler(&AnswerInTurn);
    (void)s_previous;
    if (s_host.GetConverterDocument() == nullptr)
        return 0;
    const wd_fuzz::CInputFile file(data, size);
    if (!file.Path().empty())
        KwImportDesign(s_host, file.Path().c_str(), static_cast<int>(size % 2), CString());
    return 0;
}
