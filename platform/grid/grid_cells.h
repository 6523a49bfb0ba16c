// How a grid column's packed values read as text and take text back, by the column's type letters
// (see grid.h). Private to the grid library.
#pragma once

#include "platform/win/types.h"

#include <string>
#include <vector>

namespace wd::grid {

class CellFormat {
public:
    CellFormat(BYTE letter1, BYTE letter2, int dataWidth, const std::string& format);

    // The letter pairs the grid knows, with room for their value in dataWidth bytes.
    static bool Known(BYTE letter1, BYTE letter2, int dataWidth);

    std::string Text(const BYTE* value) const;
    // Writes the value the text gives into the cell's dataWidth bytes; false (nothing written)
    // for a text that is no value of the column: a number out of range, trailing letters.
    bool Parse(const std::string& text, BYTE* value) const;
    bool IsNumber() const { return m_kind != Kind::Text; }

private:
    enum class Kind { Text, Byte, Integer, Hex, Real };
    // A letter pair the grid knows, with the bytes its value needs at least.
    struct Letters {
        BYTE letter1;
        BYTE letter2;
        Kind kind;
        int minWidth;
    };
    static const Letters* FindLetters(BYTE letter1, BYTE letter2);

    Kind m_kind;
    int m_dataWidth;
    std::vector<std::string> m_byteTexts; // the byte column's value texts, from the format
};

} // namespace wd::grid
