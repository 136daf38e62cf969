// The skin's look: a dark panel with light edges, blue title bars and buttons, light arrows
// and marks. Every piece is white where the control's colour should show most.
#include "tools/gui-skin/skin_pieces.h"

#include "engine/gui/gui_scope.h"
#include "engine/gui/gui_skin.h"

namespace guiskin {

namespace {

// Light on the top and left with dark on the bottom and right looks raised; the control frame
// swaps the sides to look sunken.
constexpr Rgba kEdgeLight{205, 210, 220};
constexpr Rgba kEdgeDark{70, 75, 88};
constexpr Rgba kWell{30, 34, 42};
constexpr Rgba kPanel{50, 55, 66};
// Used for the control frame's centre and for the inner pixel of its edges, so the two join
// without a seam.
constexpr Rgba kControlCentre{78, 86, 106};
constexpr Rgba kTitleTop{92, 130, 190};
constexpr Rgba kTitleBottom{44, 70, 120};
constexpr Rgba kThirdTop{120, 100, 170};
constexpr Rgba kThirdBottom{64, 48, 104};
constexpr Rgba kButtonTop{110, 140, 185};
constexpr Rgba kButtonBottom{56, 78, 118};
constexpr Rgba kMark{245, 245, 245};
constexpr Rgba kAlert{200, 60, 60};
// The only colour of this list with an alpha other than 255. Painting overwrites instead of
// blending, so this one cuts a hole in what is already there.
constexpr Rgba kClear{0, 0, 0, 0};

// Turns a role, a small number within the skin, into a sprite id. The named picture constants
// further down go into the pieces without it.
int32_t Role(int32_t role) { return kSkinSpriteBase + role; }

// The nine pieces of a window frame whose top is a title bar of titleHeight pixels.
void AddWindowFrame(std::vector<SkinPiece>& pieces, int32_t firstRole, int titleHeight, Rgba top, Rgba bottom) {
    // The painters of the sides and the foot repeat these sizes as plain numbers, so a change here
    // has to be made there too. A foot of 7, for example, would leave its last row clear, since
    // they fill 6.
    const int side = 4;
    const int corner = 8;
    const int foot = 6;
    // Captures by value, as do the painters that hold a copy of it: they run only after this
    // function has returned, when references to its parameters would no longer be valid. The right
    // edge is painted last, so the top right pixel is dark.
    const auto title = [=](SkinCanvas& c, int w, bool left, bool right) {
        c.Gradient(0, 0, w, titleHeight, top, bottom);
        c.Fill(0, 0, w, 1, kEdgeLight);
        if (left) c.Fill(0, 0, 1, titleHeight, kEdgeLight);
        if (right) c.Fill(w - 1, 0, 1, titleHeight, kEdgeDark);
    };
    // The nine roles run from the top left to the bottom right: three for the title, two for the
    // sides, three for the foot and then the centre. AddControlFrame keeps the same order.
    pieces.push_back({Role(firstRole + 0), corner, titleHeight, [=](SkinCanvas& c) { title(c, corner, true, false); }});
    // Without side edges each row has one colour throughout, so the piece can be made wider
    // without a visible change.
    pieces.push_back({Role(firstRole + 1), corner, titleHeight, [=](SkinCanvas& c) { title(c, corner, false, false); }});
    pieces.push_back({Role(firstRole + 2), corner, titleHeight, [=](SkinCanvas& c) { title(c, corner, false, true); }});
    pieces.push_back({Role(firstRole + 3), side, 8, [](SkinCanvas& c) {
                          c.Fill(0, 0, 4, 8, kPanel);
                          c.Fill(0, 0, 1, 8, kEdgeLight);
                      }});
    pieces.push_back({Role(firstRole + 4), side, 8, [](SkinCanvas& c) {
                          c.Fill(0, 0, 4, 8, kPanel);
                          // Column 3 is the outermost of the four on the right; the left side has
                          // its light line in column 0.
                          c.Fill(3, 0, 1, 8, kEdgeDark);
                      }});
    pieces.push_back({Role(firstRole + 5), corner, foot, [](SkinCanvas& c) {
                          c.Fill(0, 0, 8, 6, kPanel);
                          c.Fill(0, 0, 1, 6, kEdgeLight);
                          // Painted after the light column, so the bottom left pixel belongs to
                          // the dark line.
                          c.Fill(0, 5, 8, 1, kEdgeDark);
                      }});
    pieces.push_back({Role(firstRole + 6), corner, foot, [](SkinCanvas& c) {
                          c.Fill(0, 0, 8, 6, kPanel);
                          c.Fill(0, 5, 8, 1, kEdgeDark);
                      }});
    pieces.push_back({Role(firstRole + 7), corner, foot, [](SkinCanvas& c) {
                          c.Fill(0, 0, 8, 6, kPanel);
                          c.Fill(7, 0, 1, 6, kEdgeDark);
                          c.Fill(0, 5, 8, 1, kEdgeDark);
                      }});
    pieces.push_back({Role(firstRole + 8), 8, 8, [](SkinCanvas& c) { c.Fill(0, 0, 8, 8, kPanel); }});
}

// The control frame: a sunken edge of one pixel and, inside it, one of the centre's colour, so
// that what a box shows from the frame's inner side keeps a pixel clear of the edge.
void AddControlFrame(std::vector<SkinPiece>& pieces) {
    // Roles 10 to 18, next to the close box, which has role 9.
    const int32_t first = 10;
    const auto edge = [](SkinCanvas& c, int w, int h, bool top, bool bottom, bool left, bool right) {
        // The whole piece takes the centre's colour first and the lines then cover its outer
        // pixels. In the 2 by 2 top right corner this leaves (0, 0) dark, (1, 0) and (1, 1) light
        // and (0, 1) in the centre's colour, since the right line comes last.
        c.Fill(0, 0, w, h, kControlCentre);
        if (top) c.Fill(0, 0, w, 1, kWell);
        if (left) c.Fill(0, 0, 1, h, kWell);
        if (bottom) c.Fill(0, h - 1, w, 1, kEdgeLight);
        if (right) c.Fill(w - 1, 0, 1, h, kEdgeLight);
    };
    pieces.push_back({Role(first + 0), 2, 2, [=](SkinCanvas& c) { edge(c, 2, 2, true, false, true, false); }});
    pieces.push_back({Role(first + 1), 8, 2, [=](SkinCanvas& c) { edge(c, 8, 2, true, false, false, false); }});
    pieces.push_back({Role(first + 2), 2, 2, [=](SkinCanvas& c) { edge(c, 2, 2, true, false, false, true); }});
    pieces.push_back({Role(first + 3), 2, 8, [=](SkinCanvas& c) { edge(c, 2, 8, false, false, true, false); }});
    pieces.push_back({Role(first + 4), 2, 8, [=](SkinCanvas& c) { edge(c, 2, 8, false, false, false, true); }});
    pieces.push_back({Role(first + 5), 2, 2, [=](SkinCanvas& c) { edge(c, 2, 2, false, true, true, false); }});
    pieces.push_back({Role(first + 6), 8, 2, [=](SkinCanvas& c) { edge(c, 8, 2, false, true, false, false); }});
    pieces.push_back({Role(first + 7), 2, 2, [=](SkinCanvas& c) { edge(c, 2, 2, false, true, false, true); }});
    // Also the selection band and the accordion's header bar, tinted by their colours.
    pieces.push_back({Role(first + 8), 8, 8, [](SkinCanvas& c) { c.Fill(0, 0, 8, 8, kControlCentre); }});
}

void AddCheckBox(std::vector<SkinPiece>& pieces) {
    // Shared by both states, so that ticking the box changes nothing but the mark.
    const auto box = [](SkinCanvas& c) {
        c.Fill(0, 0, 14, 14, kWell);
        c.Border(0, 0, 14, 14, kEdgeLight);
    };
    pieces.push_back({Role(30), 14, 14, box});
    pieces.push_back({Role(31), 14, 14, [=](SkinCanvas& c) {
                          box(c);
                          // The two strokes meet at (6, 10.5), where their round ends close the
                          // joint. At a thickness of 2 the tick stays between 2.5 and 11.5, clear
                          // of the border in row and column 0 and 13.
                          c.Line(3.5f, 7.5f, 6.0f, 10.5f, 2.0f, kMark);
                          c.Line(6.0f, 10.5f, 10.5f, 3.5f, 2.0f, kMark);
                      }});
}

void AddArrows(std::vector<SkinPiece>& pieces) {
    // The raised face behind the up and down arrows; the three arrows after them have none and
    // leave the pixels around them clear.
    const auto button = [](SkinCanvas& c) {
        c.Gradient(0, 0, 10, 10, kButtonTop, kButtonBottom);
        c.Border(0, 0, 10, 10, kEdgeDark);
    };
    pieces.push_back({Role(34), 10, 10, [=](SkinCanvas& c) {
                          button(c);
                          // Points up. The next piece has the same triangle mirrored about the
                          // middle of the 10 pixels: 7 becomes 3 and 2.5 becomes 7.5.
                          c.Triangle(2.0f, 7.0f, 8.0f, 7.0f, 5.0f, 2.5f, kMark);
                      }});
    pieces.push_back({Role(35), 10, 10, [=](SkinCanvas& c) {
                          button(c);
                          c.Triangle(2.0f, 3.0f, 8.0f, 3.0f, 5.0f, 7.5f, kMark);
                      }});
    // Points down and starts at the very edge of its piece: row 0 covers all eight columns, row 4
    // just the middle two.
    pieces.push_back({Role(63), 8, 6, [](SkinCanvas& c) { c.Triangle(0.0f, 0.0f, 8.0f, 0.0f, 4.0f, 6.0f, kMark); }});
    pieces.push_back({CDXScope::kOpenArrowPicture, 10, 10,
                      [](SkinCanvas& c) { c.Triangle(1.0f, 2.5f, 9.0f, 2.5f, 5.0f, 8.0f, kMark); }});
    // Points right, where the open arrow points down.
    pieces.push_back({CDXScope::kClosedArrowPicture, 10, 10,
                      [](SkinCanvas& c) { c.Triangle(2.5f, 1.0f, 2.5f, 9.0f, 8.0f, 5.0f, kMark); }});
}

void AddSlider(std::vector<SkinPiece>& pieces) {
    const auto track = [](SkinCanvas& c, int w) {
        // Three rows of the well, of which the next two lines repaint the first and last, so only
        // row 3 keeps this colour. Two clear rows above and two below centre the track in its
        // height of 7.
        c.Fill(0, 2, w, 3, kWell);
        c.Fill(0, 2, w, 1, kEdgeDark);
        c.Fill(0, 4, w, 1, kEdgeLight);
    };
    pieces.push_back({Role(40), 4, 7, [=](SkinCanvas& c) {
                          track(c, 4);
                          // Closes the left end with a light column over all three rows; the right
                          // end does the same in column 3.
                          c.Fill(0, 2, 1, 3, kEdgeLight);
                      }});
    pieces.push_back({Role(41), 8, 7, [=](SkinCanvas& c) { track(c, 8); }});
    pieces.push_back({Role(42), 4, 7, [=](SkinCanvas& c) {
                          track(c, 4);
                          c.Fill(3, 2, 1, 3, kEdgeLight);
                      }});
    pieces.push_back({Role(43), 10, 16, [](SkinCanvas& c) {
                          // The fill below covers rows 1 to 14, so of this gradient only rows 0
                          // and 15 remain, in columns 1 to 8. They become a light lip at the top
                          // and a darker one at the bottom, and the four corner pixels stay clear.
                          c.Gradient(1, 0, 8, 16, {235, 238, 245}, {150, 158, 175});
                          c.Fill(0, 1, 10, 14, {200, 205, 215});
                          c.Border(0, 1, 10, 14, kEdgeDark);
                      }});
}

void AddScrollBar(std::vector<SkinPiece>& pieces) {
    // The face of both end buttons, which differ only in the direction of their triangle.
    const auto end = [](SkinCanvas& c) {
        c.Gradient(0, 0, 20, 10, kButtonTop, kButtonBottom);
        c.Border(0, 0, 20, 10, kEdgeDark);
    };
    pieces.push_back({Role(53), 20, 10, [=](SkinCanvas& c) {
                          end(c);
                          c.Triangle(6.0f, 7.5f, 14.0f, 7.5f, 10.0f, 2.5f, kMark);
                      }});
    // The track looks sunken from the side, dark on the left and light on the right. With no lines
    // at its top or bottom, each column has one colour, so it can be made taller without a visible
    // change.
    pieces.push_back({Role(54), 20, 8, [](SkinCanvas& c) {
                          c.Fill(0, 0, 20, 8, kWell);
                          c.Fill(0, 0, 1, 8, kEdgeDark);
                          c.Fill(19, 0, 1, 8, kEdgeLight);
                      }});
    pieces.push_back({Role(55), 20, 10, [=](SkinCanvas& c) {
                          end(c);
                          c.Triangle(6.0f, 2.5f, 14.0f, 2.5f, 10.0f, 7.5f, kMark);
                      }});
    pieces.push_back({Role(56), 20, 16, [](SkinCanvas& c) {
                          // The thumb is 16 wide in a piece of 20, from column 2 to 17, so the
                          // track shows in two columns on either side.
                          c.Gradient(2, 0, 16, 16, {225, 230, 240}, {140, 150, 170});
                          c.Border(2, 0, 16, 16, kEdgeDark);
                      }});
}

void AddTabs(std::vector<SkinPiece>& pieces) {
    // Shown and hidden tabs share this painter and their sizes, so only the colours change between
    // them. No line is drawn along the bottom, where the tab meets what lies below it.
    const auto tab = [](SkinCanvas& c, int w, bool left, bool right, Rgba top, Rgba bottom) {
        c.Gradient(0, 0, w, 24, top, bottom);
        c.Fill(0, 0, w, 1, kEdgeLight);
        if (left) c.Fill(0, 0, 1, 24, kEdgeLight);
        if (right) c.Fill(w - 1, 0, 1, 24, kEdgeDark);
    };
    const Rgba shownTop{150, 175, 215};
    const Rgba shownBottom = kTitleBottom;
    const Rgba hiddenTop{90, 96, 110};
    // The gradient of a hidden tab ends in the panel's colour, so its lower edge blends into a
    // panel.
    const Rgba hiddenBottom = kPanel;
    pieces.push_back({Role(66), 6, 24, [=](SkinCanvas& c) { tab(c, 6, true, false, hiddenTop, hiddenBottom); }});
    pieces.push_back({Role(67), 8, 24, [=](SkinCanvas& c) { tab(c, 8, false, false, hiddenTop, hiddenBottom); }});
    pieces.push_back({Role(68), 6, 24, [=](SkinCanvas& c) { tab(c, 6, false, true, hiddenTop, hiddenBottom); }});
    pieces.push_back({Role(69), 6, 24, [=](SkinCanvas& c) { tab(c, 6, true, false, shownTop, shownBottom); }});
    pieces.push_back({Role(70), 8, 24, [=](SkinCanvas& c) { tab(c, 8, false, false, shownTop, shownBottom); }});
    pieces.push_back({Role(71), 6, 24, [=](SkinCanvas& c) { tab(c, 6, false, true, shownTop, shownBottom); }});
}

void AddSeparatorAndGroupBox(std::vector<SkinPiece>& pieces) {
    // A dark row over a light one looks cut into the surface. The separator's ends are the same
    // pattern at a width of 4, and the group box uses it again for its horizontal edge.
    const auto groove = [](SkinCanvas& c, int w) {
        c.Fill(0, 0, w, 1, kEdgeDark);
        c.Fill(0, 1, w, 1, kEdgeLight);
    };
    pieces.push_back({Role(89), 4, 2, [=](SkinCanvas& c) { groove(c, 4); }});
    pieces.push_back({Role(90), 8, 2, [=](SkinCanvas& c) { groove(c, 8); }});
    pieces.push_back({Role(91), 4, 2, [=](SkinCanvas& c) { groove(c, 4); }});
    // Corners and edges of an etched frame: a dark line and a light one beside it, the dark
    // one outside on the top and left, inside on the bottom and right, as the edges lie.
    const auto corner = [](SkinCanvas& c, bool right, bool bottom) {
        // At the bottom the dark and light lines fall in rows 4 and 5 of the 6, the place a
        // two-pixel edge takes when it lies flush with the corner's lower side. Columns work the
        // same way on the right.
        const int darkRow = bottom ? 4 : 0;
        const int darkColumn = right ? 4 : 0;
        c.Fill(0, darkRow + 1, 6, 1, kEdgeLight);
        c.Fill(darkColumn + 1, 0, 1, 6, kEdgeLight);
        // Dark goes over light, so the dark lines stay unbroken where the two cross. Nothing is
        // filled in, so the rest of the corner stays clear.
        c.Fill(0, darkRow, 6, 1, kEdgeDark);
        c.Fill(darkColumn, 0, 1, 6, kEdgeDark);
    };
    pieces.push_back({Role(92), 6, 6, [=](SkinCanvas& c) { corner(c, false, false); }});
    pieces.push_back({Role(93), 6, 6, [=](SkinCanvas& c) { corner(c, true, false); }});
    pieces.push_back({Role(94), 8, 2, [=](SkinCanvas& c) { groove(c, 8); }});
    pieces.push_back({Role(95), 2, 8, [](SkinCanvas& c) {
                          c.Fill(0, 0, 1, 8, kEdgeDark);
                          c.Fill(1, 0, 1, 8, kEdgeLight);
                      }});
    pieces.push_back({Role(96), 6, 6, [=](SkinCanvas& c) { corner(c, false, true); }});
    pieces.push_back({Role(97), 6, 6, [=](SkinCanvas& c) { corner(c, true, true); }});
}

void AddButtons(std::vector<SkinPiece>& pieces) {
    const auto face = [](SkinCanvas& c, int w, bool left, bool right) {
        c.Gradient(0, 0, w, 19, kButtonTop, kButtonBottom);
        c.Fill(0, 0, w, 1, {170, 190, 225});
        c.Fill(0, 18, w, 1, kEdgeDark);
        if (left) {
            c.Fill(0, 0, 1, 19, {170, 190, 225});
            // Has to follow the gradient and the lines, which paint these pixels too. Clearing the
            // first and last pixel of the outer column rounds the button's corners.
            c.Put(0, 0, kClear);
            c.Put(0, 18, kClear);
        }
        if (right) {
            c.Fill(w - 1, 0, 1, 19, kEdgeDark);
            c.Put(w - 1, 0, kClear);
            c.Put(w - 1, 18, kClear);
        }
    };
    pieces.push_back({Role(98), 6, 19, [=](SkinCanvas& c) { face(c, 6, true, false); }});
    pieces.push_back({Role(99), 8, 19, [=](SkinCanvas& c) { face(c, 8, false, false); }});
    pieces.push_back({Role(100), 6, 19, [=](SkinCanvas& c) { face(c, 6, false, true); }});
}

// The panes' picture buttons and the window's close box.
void AddIcons(std::vector<SkinPiece>& pieces) {
    pieces.push_back({Role(9), 16, 16, [](SkinCanvas& c) {
                          // Two crossing strokes on a red face. The cross runs from 4.5 to 11.5
                          // both ways and so is centred on 8, the middle of the piece.
                          c.Gradient(0, 0, 16, 16, {215, 95, 95}, {150, 40, 40});
                          c.Border(0, 0, 16, 16, kEdgeDark);
                          c.Line(4.5f, 4.5f, 11.5f, 11.5f, 2.0f, kMark);
                          c.Line(11.5f, 4.5f, 4.5f, 11.5f, 2.0f, kMark);
                      }});
    pieces.push_back({kDeletePicture, 16, 16, [](SkinCanvas& c) {
                          // The disc stays one pixel clear of the piece's edges and nothing is
                          // painted outside it, so the icon is round on any background.
                          c.Disc(8.0f, 8.0f, 7.5f, kAlert);
                          c.Line(5.0f, 5.0f, 11.0f, 11.0f, 2.0f, kMark);
                          c.Line(11.0f, 5.0f, 5.0f, 11.0f, 2.0f, kMark);
                      }});
    pieces.push_back({kGoToPicture, 16, 16, [](SkinCanvas& c) {
                          c.Disc(8.0f, 8.0f, 7.5f, kTitleTop);
                          // The shaft runs on to 10.5, past the back of the arrowhead at 9, so no
                          // gap opens between them.
                          c.Line(4.0f, 8.0f, 10.5f, 8.0f, 2.0f, kMark);
                          c.Triangle(9.0f, 4.0f, 13.0f, 8.0f, 9.0f, 12.0f, kMark);
                      }});
    pieces.push_back({kEditorCameraPicture, 16, 16, [](SkinCanvas& c) {
                          c.Fill(2, 5, 9, 7, kMark);
                          // The triangle's tip touches the right side of the body, which ends at x
                          // = 11, at its middle height of 5 + 7 / 2 = 8.5, and widens from there
                          // to x = 15.
                          c.Triangle(11.0f, 8.5f, 15.0f, 5.0f, 15.0f, 12.0f, kMark);
                      }});
    pieces.push_back({kBreakLinkPicture, 16, 16, [](SkinCanvas& c) {
                          // The rings reach 4.3 from their centres, to x = 9.3 and 6.7, so they
                          // interlock around x = 8. The red bar comes last in order to cut across
                          // that spot.
                          c.Ring(5.0f, 8.0f, 3.5f, 1.6f, kMark);
                          c.Ring(11.0f, 8.0f, 3.5f, 1.6f, kMark);
                          c.Line(8.0f, 1.0f, 8.0f, 15.0f, 2.0f, kAlert);
                      }});
    // The inside of the control frame around the 64 x 12 image that the panes place one pixel
    // right of and below the swatch.
    pieces.push_back({kColourSwatchPicture, 66, 14, [](SkinCanvas& c) {
                          // White lets the control's colour show unchanged. The size is the
                          // image's 64 by 12 plus one pixel on each side, which the border takes
                          // up.
                          c.Fill(0, 0, 66, 14, Rgba{255, 255, 255});
                          c.Border(0, 0, 66, 14, kEdgeDark);
                      }});
}

}  // namespace

// The order decides where pieces land on the texture and which record numbers they get; their
// sprite ids do not depend on it. The two window frames take roles 0 to 8 and 80 to 88, just below
// the separator's 89. A new piece needs an id of its own and has to fit on the texture with the
// rest.
std::vector<SkinPiece> SkinPieces() {
    std::vector<SkinPiece> pieces;
    AddWindowFrame(pieces, 0, 28, kTitleTop, kTitleBottom);
    AddControlFrame(pieces);
    AddWindowFrame(pieces, 80, 28, kThirdTop, kThirdBottom);
    AddCheckBox(pieces);
    AddArrows(pieces);
    AddSlider(pieces);
    AddScrollBar(pieces);
    AddTabs(pieces);
    AddSeparatorAndGroupBox(pieces);
    AddButtons(pieces);
    AddIcons(pieces);
    return pieces;
}

}  // namespace guiskin
