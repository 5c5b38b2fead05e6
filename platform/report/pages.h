#pragma once
// What a laid-out report is: pages of positioned items in millimetres from the paper's top-left corner.
// The Qt side draws these; tests read them.
#include <cstdint>
#include <string>
#include <vector>

namespace report {

// Windows colour values (0x00BBGGRR), as the report designer stores them.
using Color = std::uint32_t;
constexpr Color clBlack = 0x000000;
constexpr Color clWhite = 0xFFFFFF;

enum class Alignment { Left, Center, Right };

struct Font {
    std::string Name = "Arial";
    double Size = 8;  // points
    bool Bold = false;
    bool Italic = false;
    Color FontColor = clBlack;
};

// How a shape is drawn: a line runs through the middle of its box; a rectangle fills it when Filled.
struct ShapeStyle {
    Color PenColor = clBlack;
    double PenWidth = 0.2;  // mm
    bool Filled = false;
    Color BrushColor = clWhite;
};

enum class BandType { PageHeader, Detail, Summary, PageFooter };

enum class ItemKind { Text, HorzLine, VertLine, Rectangle };

struct Item {
    ItemKind Kind = ItemKind::Text;
    std::string Name;  // the element it came from
    BandType Band = BandType::Detail;
    double Left = 0, Top = 0, Width = 0, Height = 0;  // on the page, mm; Width 0: as wide as the text
    // Text
    std::string Text;  // 1254
    Font TextFont;
    Alignment Align = Alignment::Left;
    ShapeStyle Style;  // shapes
};

struct Page {
    int Number = 0;  // from 1
    std::vector<Item> Items;
};

struct Document {
    std::string Title;  // 1254
    double PaperWidth = 210, PaperHeight = 297;  // mm
    std::vector<Page> Pages;
};

}  // namespace report
