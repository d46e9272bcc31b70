// A screen as a terminal of the xterm family shows what a program writes: characters with
// automatic wrap (the cursor waits at the right margin until the next character), East
// Asian characters two columns wide, and the cursor motions and erasures that the line
// editor and the status line use. A resize keeps each row as it is, cut or padded, as
// xterm does. Sequences it does not know are kept in `unknown`, so that a test notices
// when a program writes something this screen cannot show.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

class TerminalScreen {
public:
    TerminalScreen(int rows, int columns) : rows_(rows), columns_(columns), cells_(rows, Row(columns, " ")) {}

    void feed(const std::string& bytes) {
        for (const char c : bytes) take(static_cast<unsigned char>(c));
    }

    // New width: rows are cut or padded, the cursor kept inside.
    void resize(int columns) {
        for (Row& row : cells_) row.resize(static_cast<std::size_t>(columns), " ");
        columns_ = columns;
        column_ = std::min(column_, columns_ - 1);
        wrap_pending_ = false;
    }

    // Row `r` as shown, its trailing blanks dropped.
    std::string row(int r) const {
        std::string text;
        for (const std::string& cell : cells_[static_cast<std::size_t>(r)]) text += cell.empty() ? "" : cell;
        text.erase(text.find_last_not_of(' ') + 1);
        return text;
    }

    // The whole screen, one line per row.
    std::string text() const {
        std::string all;
        for (int r = 0; r < rows_; ++r) all += row(r) + "\n";
        return all;
    }

    // The rows from the top to the cursor's, blanks and line ends left out: a text wrapped
    // at any width reads the same.
    std::string squeezed_to_cursor() const {
        std::string all;
        for (int r = 0; r <= cursor_row_; ++r)
            for (const char c : row(r))
                if (c != ' ') all += c;
        return all;
    }

    int cursor_row() const { return cursor_row_; }
    int cursor_column() const { return column_; }
    std::vector<std::string> unknown;

private:
    using Row = std::vector<std::string>;  // one cell per column: a character, "" behind a wide one

    static int width_of(char32_t point) {
        if (point >= 0x300 && point <= 0x36f) return 0;
        const bool wide = (point >= 0x1100 && point <= 0x115f) || (point >= 0x2e80 && point <= 0xa4cf) ||
                          (point >= 0xac00 && point <= 0xd7a3) || (point >= 0xf900 && point <= 0xfaff) ||
                          (point >= 0xfe30 && point <= 0xfe4f) || (point >= 0xff00 && point <= 0xff60) ||
                          (point >= 0xffe0 && point <= 0xffe6) || (point >= 0x20000 && point <= 0x3fffd);
        return wide ? 2 : 1;
    }

    void take(unsigned char c) {
        if (!sequence_.empty()) {
            sequence_ += static_cast<char>(c);
            finish_sequence();
            return;
        }
        if (pending_bytes_ > 0) {
            character_ += static_cast<char>(c);
            point_ = (point_ << 6) | (c & 0x3f);
            if (--pending_bytes_ == 0) put(character_, width_of(point_));
            return;
        }
        switch (c) {
            case 0x1b: sequence_ = "\x1b"; return;
            case '\r': column_ = 0; wrap_pending_ = false; return;
            case '\n': line_feed(); wrap_pending_ = false; return;
            case '\b': if (column_ > 0) --column_; wrap_pending_ = false; return;
            case '\t': column_ = std::min(columns_ - 1, (column_ / 8 + 1) * 8); wrap_pending_ = false; return;
            case '\a': return;
            default: break;
        }
        if (c < 0x20 || c == 0x7f) {
            unknown.push_back(std::string(1, static_cast<char>(c)));
            return;
        }
        if (c >= 0xc0) {
            pending_bytes_ = c >= 0xf0 ? 3 : c >= 0xe0 ? 2 : 1;
            point_ = c & (c >= 0xf0 ? 0x07 : c >= 0xe0 ? 0x0f : 0x1f);
            character_ = std::string(1, static_cast<char>(c));
            return;
        }
        put(std::string(1, static_cast<char>(c)), 1);
    }

    void put(const std::string& character, int width) {
        if (width == 0) {  // a combining mark joins the character before
            if (column_ > 0) cells_[cursor_row_][column_ - 1] += character;
            return;
        }
        if (wrap_pending_ || column_ + width > columns_) {
            column_ = 0;
            line_feed();
            wrap_pending_ = false;
        }
        Row& line = cells_[cursor_row_];
        line[column_] = character;
        if (width == 2) line[column_ + 1] = "";
        column_ += width;
        if (column_ >= columns_) {
            column_ = columns_ - 1;
            wrap_pending_ = true;
        }
    }

    void line_feed() {
        if (cursor_row_ + 1 < rows_) {
            ++cursor_row_;
            return;
        }
        cells_.erase(cells_.begin());
        cells_.push_back(Row(columns_, " "));
    }

    void blank(int row, int from, int to) {
        for (int col = std::max(from, 0); col < std::min(to, columns_); ++col) cells_[row][col] = " ";
    }

    // Ends the escape sequence when its last byte has come.
    void finish_sequence() {
        const std::string& s = sequence_;
        if (s.size() == 2 && s[1] != '[') {  // ESC = , ESC > , ESC 7 , ESC 8
            if (s[1] == '7') saved_ = {cursor_row_, column_};
            else if (s[1] == '8') { cursor_row_ = saved_.first; column_ = saved_.second; }
            else if (s[1] != '=' && s[1] != '>') unknown.push_back(s);
            sequence_.clear();
            return;
        }
        if (s.size() < 3) return;
        const char last = s.back();
        if (last < 0x40 || last > 0x7e) return;  // parameters go on
        const bool private_mode = s[2] == '?';
        const int n = std::max(1, std::atoi(s.c_str() + (private_mode ? 3 : 2)));
        const int parameter = std::atoi(s.c_str() + 2);
        wrap_pending_ = false;
        if (private_mode) {
            if (last != 'h' && last != 'l') unknown.push_back(s);
        } else {
            switch (last) {
                case 'A': cursor_row_ = std::max(0, cursor_row_ - n); break;
                case 'B': cursor_row_ = std::min(rows_ - 1, cursor_row_ + n); break;
                case 'C': column_ = std::min(columns_ - 1, column_ + n); break;
                case 'D': column_ = std::max(0, column_ - n); break;
                case 'G': column_ = std::min(columns_ - 1, n - 1); break;
                case 'K':
                    if (parameter == 0) blank(cursor_row_, column_, columns_);
                    else if (parameter == 1) blank(cursor_row_, 0, column_ + 1);
                    else blank(cursor_row_, 0, columns_);
                    break;
                case 'J':
                    if (parameter != 0) { unknown.push_back(s); break; }
                    blank(cursor_row_, column_, columns_);
                    for (int r = cursor_row_ + 1; r < rows_; ++r) blank(r, 0, columns_);
                    break;
                case '@': {
                    Row& line = cells_[cursor_row_];
                    line.insert(line.begin() + column_, static_cast<std::size_t>(n), " ");
                    line.resize(static_cast<std::size_t>(columns_));
                    break;
                }
                case 'P': {
                    Row& line = cells_[cursor_row_];
                    const int count = std::min(n, columns_ - column_);
                    line.erase(line.begin() + column_, line.begin() + column_ + count);
                    line.resize(static_cast<std::size_t>(columns_), " ");
                    break;
                }
                case 'X': blank(cursor_row_, column_, column_ + n); break;
                case 'm': break;
                default: unknown.push_back(s);
            }
        }
        sequence_.clear();
    }

    int rows_;
    int columns_;
    std::vector<Row> cells_;
    int cursor_row_ = 0;
    int column_ = 0;
    bool wrap_pending_ = false;
    std::string sequence_;
    std::string character_;
    char32_t point_ = 0;
    int pending_bytes_ = 0;
    std::pair<int, int> saved_{0, 0};
};
