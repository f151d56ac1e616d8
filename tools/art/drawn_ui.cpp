// Interface pieces: frame pieces, bars, dots, runes, shields, scrolls, the panel header.
#include <cmath>
#include <string>

#include "drawn.h"
#include "paint.h"

namespace art {

namespace {

// Paints small fixed-size pieces from which bars, panels, dice, runes and shields are put
// together, plus a panel header and a scroll of any size. DrawFramePic is the way in for the 20 x
// 20 pieces: its switch draws some numbers itself, and helpers in the unnamed namespace get the
// others, several with the number shifted to their own range. The other public functions stand
// alone and have their own sizes. Each picture is painted back to front in a local image and
// returned by value, and nothing but constant tables is shared between calls.
const Rgba kInk = Col(40, 28, 18);
const Rgba kGold = Col(214, 170, 60);
const Rgba kStone = Col(128, 126, 122);

// A stone button face 20 px high, cut to a piece: part 0 left end, 1 middle, 2 right end.
Image StoneBarPiece(int part, int seed) {
    Image img(20, 20);
    Image tex = StoneTexture(20, 20, seed, Col(150, 146, 138), 0.10);
    // An end piece leaves its outermost column free for the outline, while the middle uses all 20
    // columns so that copies join without a line. Part 0 covers columns 1 to 19, part 2 columns 0
    // to 18.
    int x0 = part == 0 ? 1 : 0, x1 = part == 2 ? 19 : 20;
    for (int y = 1; y < 19; ++y)
        for (int x = x0; x < x1; ++x) img.At(x, y) = tex.At(x, y);
    // Light from the top left.
    for (int x = x0; x < x1; ++x) {
        // Rows 1 and 18 are overwritten with flat light and shadow, while rows 2 and 17 are only
        // scaled, so the grain fades into the edge.
        img.At(x, 1) = Col(214, 210, 200);
        img.At(x, 2) = Shade(img.At(x, 2), 1.15);
        img.At(x, 18) = Col(62, 60, 58);
        img.At(x, 17) = Shade(img.At(x, 17), 0.8);
    }
    for (int x = x0; x < x1; ++x) img.At(x, 0) = Col(30, 30, 32), img.At(x, 19) = Col(30, 30, 32);
    // The end cap comes after the horizontal lines because its columns must cut across them. The
    // two corner pixels are reset last, since the outline loop has just painted them.
    if (part == 0) {
        for (int y = 0; y < 20; ++y) img.At(0, y) = Col(30, 30, 32);
        for (int y = 1; y < 19; ++y) img.At(1, y) = Col(214, 210, 200), img.At(2, y) = Shade(img.At(2, y), 1.1);
        img.At(0, 0) = Rgba{}, img.At(0, 19) = Rgba{};
    }
    // This mirrors the left cap but takes the shadow colour, as the light falls from the left.
    if (part == 2) {
        for (int y = 0; y < 20; ++y) img.At(19, y) = Col(30, 30, 32);
        for (int y = 1; y < 19; ++y) img.At(18, y) = Col(62, 60, 58), img.At(17, y) = Shade(img.At(17, y), 0.85);
        img.At(19, 0) = Rgba{}, img.At(19, 19) = Rgba{};
    }
    return img;
}

// The white label bar behind typed text and numbers.
Image WhiteBarPiece(int part) {
    Image img(20, 20);
    // The same rule for ends and middle as in StoneBarPiece. Here the bar uses rows 1 to 18 only
    // and leaves rows 0 and 19 untouched.
    int x0 = part == 0 ? 1 : 0, x1 = part == 2 ? 19 : 20;
    FillRect(img, x0, 1, x1 - x0, 18, Col(250, 248, 240));
    for (int x = x0; x < x1; ++x) {
        img.At(x, 1) = Col(40, 40, 44), img.At(x, 18) = Col(40, 40, 44);
        img.At(x, 2) = Col(190, 188, 180), img.At(x, 17) = Col(255, 255, 255);
    }
    // The inner shadow in column 2 stops short of rows 1 and 18. There the conditional writes the
    // pixel back to itself, which keeps the dark line already drawn above and below.
    if (part == 0)
        for (int y = 1; y < 19; ++y) img.At(1, y) = Col(40, 40, 44), img.At(2, y) = y > 1 && y < 18 ? Col(190, 188, 180) : img.At(2, y);
    if (part == 2)
        for (int y = 1; y < 19; ++y) img.At(18, y) = Col(40, 40, 44);
    return img;
}

// Pieces of the framed panel, laid out 3 x 3 around a parchment-grey centre.
Image PanelPiece(int k) {
    // Paint one 60 x 60 panel and cut it; then all pieces agree at their joins.
    Image big(60, 60);
    // The centre and edges tile across whole panels: a crack in them would repeat as a pattern.
    Image face = StoneTexture(60, 60, 17, Col(196, 190, 176), 0.05, false);
    Blit(big, face, 0, 0, false);
    Image rim = StoneTexture(60, 60, 23, Col(110, 106, 100), 0.16, false);
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 60; ++x) {
            // d is the distance to the nearest edge of the big panel, counted from 0, so one
            // formula shapes the rim on all four sides. The rim is d = 0 to 5; the face painted
            // before remains from 6 on.
            int d = std::min(std::min(x, y), std::min(59 - x, 59 - y));
            if (d < 6) {
                Rgba c = rim.At(x, y);
                // The test x < 59 - y is true above the diagonal from bottom left to top right,
                // which means the top and left sides. At d = 1 (1, 30) is light and (58, 30) dark;
                // at d = 5 the choice is reversed, so the rim looks raised above both its
                // surroundings and the centre.
                if (d == 0) c = Col(28, 28, 30);
                else if (d == 1) c = (x < 59 - y) ? Col(190, 186, 176) : Col(64, 62, 58);
                else if (d == 5) c = (x < 59 - y) ? Col(60, 58, 54) : Col(214, 208, 196);
                big.At(x, y) = c;
            }
        }
    // Rivets at the corners.
    for (int cy : {3, 56})
        for (int cx : {3, 56}) Disc(big, cx + 0.0, cy + 0.0, 1.6, Col(220, 190, 110));
    // Pieces are numbered row by row: k = 5 is column 2, row 1, cut at (40, 20), the right edge. k
    // has to be 0 to 8, or the cut lies outside the 60 x 60 panel.
    int col = k % 3, row = k / 3;
    Image piece = Crop(big, col * 20, row * 20, 20, 20);
    if (col == 1 && row != 1) {
        // Edges repeat, so take a plain stretch of rim without corner rivets.
        piece = Crop(big, 20, row * 20, 20, 20);
    }
    return piece;
}

// A 20 x 20 status icon: a coloured roundel with a white symbol.
Image StatusIcon(int which) {
    Image img(20, 20);
    // Two switches over the same numbers follow, one for the background and one for the symbol. A
    // new status needs a case in both; a number found in neither becomes a plain grey roundel.
    Rgba bg;
    switch (which) {
        case 21: bg = Col(96, 40, 140); break;   // energy drain
        case 22: bg = Col(40, 130, 40); break;   // poisoned
        case 23: bg = Col(220, 190, 60); break;  // blessed
        case 24: bg = Col(200, 60, 30); break;   // heroism
        case 25: bg = Col(120, 110, 40); break;  // diseased
        case 26: bg = Col(170, 20, 20); break;   // serious injury
        case 27: bg = Col(120, 120, 130); break;  // petrified
        case 28: bg = Col(60, 90, 170); break;   // paralysed
        case 29: bg = Col(90, 80, 70); break;    // exhausted
        case 79: bg = Col(40, 110, 200); break;  // water walking
        default: bg = Col(100, 100, 100); break;
    }
    // The dark disc is one pixel larger than the coloured one and remains as a rim. The faint
    // white disc gives a gloss and comes before the symbol so that it does not wash it out.
    Disc(img, 10, 10, 9.5, Col(20, 20, 20));
    Disc(img, 10, 10, 8.5, bg);
    Disc(img, 8, 7, 4, Col(255, 255, 255, 50));
    Rgba w = Col(255, 255, 255);
    switch (which) {
        case 21:  // a falling arrow
            Line(img, 10, 4, 10, 15, 2, w);
            Line(img, 6, 11, 10, 15.5, 2, w), Line(img, 14, 11, 10, 15.5, 2, w);
            break;
        case 22:  // a drop
            Disc(img, 10, 12, 4, w);
            {
                // The tip of the drop is a triangle whose base lies at row 11. There the disc is
                // about 3.9 pixels wide on either side of the middle, so the base corners at 3.6
                // vanish inside it and the outline has no notch.
                double t[] = {10, 3.5, 6.4, 11, 13.6, 11};
                Polygon(img, t, 3, w);
            }
            break;
        case 23:  // a star
            // Each stroke passes through the centre to both sides, so four of them, 45 degrees
            // apart, give eight points.
            for (int k = 0; k < 4; ++k) {
                double a = k * M_PI / 4;
                Line(img, 10 - 6 * std::cos(a), 10 - 6 * std::sin(a), 10 + 6 * std::cos(a), 10 + 6 * std::sin(a), 1.6, w);
            }
            Disc(img, 10, 10, 2.5, w);
            break;
        case 24:  // a sword
            Line(img, 10, 3, 10, 14, 2, w);
            Line(img, 6, 13, 14, 13, 2, w);
            Line(img, 10, 14, 10, 17, 2, Col(230, 200, 120));
            break;
        case 25:  // spots
            Disc(img, 7, 7, 2, w), Disc(img, 13, 9, 2.2, w), Disc(img, 8, 13.5, 1.8, w), Disc(img, 13.5, 14, 1.3, w);
            break;
        case 26:  // a cross of wounds
            Line(img, 10, 4, 10, 16, 3, w), Line(img, 4, 10, 16, 10, 3, w);
            break;
        case 27:  // a stone block
            FillRect(img, 5, 6, 10, 9, w);
            // The joint is drawn in the background colour, so it looks like a gap in the white
            // block.
            Line(img, 5, 10, 15, 10, 1, bg);
            break;
        case 28:  // a chain link
            // The centres are 5 apart and each radius is 3, so the rings overlap by one pixel and
            // look linked.
            Ring(img, 7.5, 10, 3, 1.6, w), Ring(img, 12.5, 10, 3, 1.6, w);
            break;
        case 29:  // "z z"
            TextSmall(img, 4, 2, "z", w), TextSmall(img, 10, 7, "Z", w);
            break;
        case 79:  // waves
            // Waves at base rows 6, 10 and 14. The sine offset rounds to -1, 0 or 1, so
            // neighbouring waves cannot touch.
            for (int r = 0; r < 3; ++r)
                for (int x = 4; x < 16; ++x) Blend(img, x, 6 + r * 4 + (int)std::lround(std::sin(x * 0.9) * 1.2), w);
            break;
    }
    return img;
}

// v indexes both tables and must be 0 to 6; 0 gives a blank face. DrawFramePic passes k - 51, so
// pictures 52 to 57 are the faces 1 to 6.
Image Die(int v) {
    Image img(20, 20);
    RoundRect(img, 1, 1, 18, 18, 3, Col(30, 30, 30));
    RoundRect(img, 2, 2, 16, 16, 3, Col(246, 242, 232));
    static const int pips[7][6][2] = {{},
                                      {{10, 10}},
                                      {{6, 6}, {14, 14}},
                                      {{6, 6}, {10, 10}, {14, 14}},
                                      {{6, 6}, {14, 6}, {6, 14}, {14, 14}},
                                      {{6, 6}, {14, 6}, {10, 10}, {6, 14}, {14, 14}},
                                      {{6, 5}, {14, 5}, {6, 10}, {14, 10}, {6, 15}, {14, 15}}};
    // The shorter rows of pips are filled up with zeros by the language. Without this count the
    // loop would draw those as extra pips at (0, 0).
    static const int count[7] = {0, 1, 2, 3, 4, 5, 6};
    for (int k = 0; k < count[v]; ++k) Disc(img, pips[v][k][0], pips[v][k][1], 1.7, v == 6 ? Col(180, 20, 20) : Col(20, 20, 20));
    return img;
}

// The ten alien symbols of the combination lock.
Image AlienSymbol(int s) {
    // s runs from 1 to 10. Only 1 to 9 have a case; the tenth symbol is the default, so an
    // unexpected number shows that one too.
    Image img(20, 20);
    RoundRect(img, 0, 0, 20, 20, 3, Col(20, 40, 30));
    RoundRect(img, 1, 1, 18, 18, 3, Col(30, 70, 55));
    Rgba g = Col(120, 255, 170);
    switch (s) {
        case 1: Ring(img, 10, 10, 5, 1.5, g); break;
        case 2: Line(img, 4, 15, 10, 4, 1.5, g), Line(img, 10, 4, 16, 15, 1.5, g); break;
        case 3: Line(img, 4, 10, 16, 10, 1.5, g), Line(img, 10, 4, 10, 16, 1.5, g); break;
        case 4: Line(img, 4, 4, 16, 16, 1.5, g), Line(img, 16, 4, 4, 16, 1.5, g); break;
        case 5: Ring(img, 10, 10, 6, 1.2, g), Disc(img, 10, 10, 2, g); break;
        case 6: for (int k = 0; k < 3; ++k) Line(img, 4, 5 + 5 * k, 16, 5 + 5 * k, 1.3, g); break;
        case 7: Line(img, 5, 4, 5, 16, 1.5, g), Line(img, 5, 10, 15, 4, 1.5, g), Line(img, 5, 10, 15, 16, 1.5, g); break;
        case 8: {
            double t[] = {10, 3, 17, 16, 3, 16};
            Polygon(img, t, 3, g);
            // The triangle is hollowed out by a smaller one in the colour of the tablet. That
            // colour must equal the fill of the inner rounded rectangle above, or the hole shows
            // as a patch.
            double u[] = {10, 8, 13.5, 14, 6.5, 14};
            Polygon(img, u, 3, Col(30, 70, 55));
        } break;
        case 9: Line(img, 4, 16, 16, 4, 1.5, g), Disc(img, 6, 6, 1.8, g), Disc(img, 14, 14, 1.8, g); break;
        default: Ring(img, 10, 7, 3, 1.3, g), Line(img, 10, 10, 10, 16, 1.5, g), Line(img, 6, 13, 14, 13, 1.5, g); break;
    }
    return img;
}

// Nodes of the initiation sequence, value 0..6 by colour and pips.
Image Node(int v) {
    Image img(20, 20);
    // The table is indexed without a check, so v must be 0 to 6. Node 0 is the grey one and, as
    // the test below has it, carries no digit.
    static const Rgba c[7] = {Col(70, 70, 80), Col(200, 40, 40), Col(230, 140, 30), Col(230, 220, 50), Col(50, 180, 60), Col(50, 120, 220), Col(150, 60, 200)};
    Disc(img, 10, 10, 8, Col(20, 20, 24));
    Disc(img, 10, 10, 7, c[v]);
    Disc(img, 8, 8, 3, Col(255, 255, 255, 70));
    if (v > 0) TextSmall(img, 7, 5, std::to_string(v), Col(255, 255, 255));
    return img;
}

}  // namespace

// Numbers with a case are settled in the switch. The rest break out of it and meet the range tests
// at the end, so a case always wins over a range.
Image DrawFramePic(int k) {
    Image img(20, 20);
    switch (k) {
        case 0: case 1: case 2: return WhiteBarPiece(k);
        case 3: case 4: {
            // Check box 15 x 15 at the top left.
            FillRect(img, 0, 0, 15, 15, Col(30, 30, 30));
            FillRect(img, 1, 1, 13, 13, Col(250, 248, 240));
            Bevel(img, 1, 1, 13, 13, Col(170, 168, 160), Col(255, 255, 255));
            // The tick is two strokes that share the point (6.5, 11), the lowest point of the
            // mark.
            if (k == 4) Line(img, 3.5, 7.5, 6.5, 11, 2.2, Col(20, 110, 30)), Line(img, 6.5, 11, 12, 3.5, 2.2, Col(20, 110, 30));
            return img;
        }
        // k - 5 turns the picture number into the part number, left, middle or right. The seeds
        // become 10, 11 and 12, so the three parts do not ask for the same grain.
        case 5: case 6: case 7: return StoneBarPiece(k - 5, 5 + k);
        case 8: {  // a one-cell stone button
            // A button one cell wide is the left half of a left cap beside the right half of a
            // right cap, joined at column 10. Squeezing both caps into one piece this way keeps
            // their outlines and corners unscaled.
            Image l = StoneBarPiece(0, 11), r = StoneBarPiece(2, 12);
            Blit(img, Crop(l, 0, 0, 10, 20), 0, 0, false);
            Blit(img, Crop(r, 10, 0, 10, 20), 10, 0, false);
            return img;
        }
        case 9: {  // a one-cell white bar
            Image l = WhiteBarPiece(0), r = WhiteBarPiece(2);
            Blit(img, Crop(l, 0, 0, 10, 20), 0, 0, false);
            Blit(img, Crop(r, 10, 0, 10, 20), 10, 0, false);
            return img;
        }
        case 10:  // thin rule
            for (int x = 0; x < 20; ++x) img.At(x, 9) = Col(60, 50, 40), img.At(x, 10) = Col(200, 190, 170);
            return img;
        case 11:  // a dotted rule
            // Dashes two pixels long start at 1, 4, 7 and so on up to 19. The last one has no room
            // for its second pixel, as column 20 is outside the image, so the conditional writes
            // column 19 again.
            for (int x = 1; x < 20; x += 3) img.At(x, 9) = Col(60, 50, 40), img.At(x + 1 < 20 ? x + 1 : x, 9) = Col(60, 50, 40);
            return img;
        case 30: {  // floor of the towers board
            Image wood = WoodTexture(20, 20, 31, Col(130, 86, 44), false);
            // The board takes only rows 8 to 19; the rows above stay free. The light line at row 8
            // is its top edge and the dark one at row 19 its underside.
            Blit(img, Crop(wood, 0, 0, 20, 12), 0, 8, false);
            for (int x = 0; x < 20; ++x) img.At(x, 8) = Col(200, 150, 90), img.At(x, 19) = Col(50, 30, 14);
            return img;
        }
        case 31: {  // a piece of pole
            Image wood = WoodTexture(20, 20, 32, Col(150, 100, 50), true);
            // The pole is columns 8 to 11 over the full height, with no line at top or bottom, so
            // pieces stacked on each other form one unbroken pole.
            for (int y = 0; y < 20; ++y)
                for (int x = 8; x < 12; ++x) img.At(x, y) = wood.At(x, y);
            for (int y = 0; y < 20; ++y) img.At(8, y) = Col(210, 170, 110), img.At(11, y) = Col(70, 44, 20);
            return img;
        }
        case 32: case 33: {  // bar pieces: red and green
            Rgba c = k == 32 ? Col(190, 30, 30) : Col(30, 150, 40);
            FillRect(img, 0, 2, 20, 16, c);
            // The factors fall from 1.4 at the top row to 0.5 at the bottom row, with a softer
            // step next to each, which makes the flat bar look round.
            for (int x = 0; x < 20; ++x) img.At(x, 2) = Shade(c, 1.4), img.At(x, 3) = Shade(c, 1.2), img.At(x, 17) = Shade(c, 0.5), img.At(x, 16) = Shade(c, 0.7);
            img.At(0, 2) = img.At(19, 2) = Rgba{};
            return img;
        }
        case 34: case 35: {  // arrow under a pole, normal and selected
            Rgba c = k == 34 ? Col(200, 200, 190) : Col(255, 210, 40);
            RoundRect(img, 1, 1, 18, 18, 4, Col(30, 30, 30));
            RoundRect(img, 2, 2, 16, 16, 4, k == 34 ? Col(90, 88, 84) : Col(150, 90, 10));
            double t[] = {10, 4, 16, 12, 4, 12};
            Polygon(img, t, 3, c);
            FillRect(img, 8, 12, 4, 4, c);
            return img;
        }
        case 36: {  // mark of the selected shield
            Disc(img, 10, 10, 7, Col(20, 20, 20));
            Disc(img, 10, 10, 5.5, Col(255, 220, 40));
            Disc(img, 9, 9, 2, Col(255, 255, 200));
            return img;
        }
        case 37: {  // crossword frame cell
            Image st = StoneTexture(20, 20, 37, Col(96, 80, 60), 0.2);
            Blit(img, st, 0, 0, false);
            Bevel(img, 0, 0, 20, 20, Col(170, 150, 120), Col(40, 30, 20));
            return img;
        }
        case 38: {  // roulette ball
            Disc(img, 10, 10, 9, Col(30, 20, 10));
            Disc(img, 10, 10, 8, Col(240, 236, 226));
            Disc(img, 7.5, 7, 2.5, Col(255, 255, 255));
            return img;
        }
        case 39:  // black crossword cell
            FillRect(img, 0, 0, 20, 20, Col(20, 20, 24));
            Frame(img, 0, 0, 20, 20, Col(60, 50, 40));
            return img;
        case 40: case 41:  // letter cell, plain and selected
            // The dark fill goes down first and the light one is inset by a pixel, so the border
            // is simply what remains of the first fill.
            FillRect(img, 0, 0, 20, 20, Col(60, 50, 40));
            FillRect(img, 1, 1, 18, 18, k == 40 ? Col(250, 246, 232) : Col(255, 226, 120));
            return img;
        case 42:  // coloured (found) letter cell
            FillRect(img, 0, 0, 20, 20, Col(60, 50, 40));
            FillRect(img, 1, 1, 18, 18, Col(150, 210, 255));
            return img;
        case 43: {  // background grid cell of the initiation device
            FillRect(img, 0, 0, 20, 20, Col(24, 40, 36));
            Frame(img, 0, 0, 20, 20, Col(50, 110, 90));
            return img;
        }
        case 51: {  // dark tile, also the background of the flag report
            Image st = StoneTexture(20, 20, 51, Col(88, 92, 100), 0.1);
            Blit(img, st, 0, 0, false);
            Bevel(img, 0, 0, 20, 20, Col(120, 124, 132), Col(60, 62, 68));
            return img;
        }
        case 52: case 53: case 54: case 55: case 56: case 57: return Die(k - 51);
        case 58: {  // bullet before a menu button
            double t[] = {4, 4, 16, 10, 4, 16};
            Polygon(img, t, 3, Col(30, 24, 20));
            double u[] = {5.5, 6.5, 13, 10, 5.5, 13.5};
            Polygon(img, u, 3, kGold);
            return img;
        }
        case 80: {  // selected node ring
            // Both rings have the same radius, and the thinner yellow one lies on the wider white
            // one, so white shows on either side of it.
            Ring(img, 10, 10, 8.5, 2, Col(255, 255, 255));
            Ring(img, 10, 10, 8.5, 0.8, Col(255, 200, 0));
            return img;
        }
        default: break;
    }
    // Each range is shifted to what its helper expects: 12 to 20 become 0 to 8, 60 to 69 become 1
    // to 10, and 70 to 76 become 0 to 6. StatusIcon gets the number unchanged, because its cases
    // use the picture numbers.
    if (k >= 12 && k <= 20) return PanelPiece(k - 12);
    if ((k >= 21 && k <= 29) || k == 79) return StatusIcon(k);
    if (k >= 60 && k <= 69) return AlienSymbol(k - 59);
    if (k >= 70 && k <= 76) return Node(k - 70);
    // Spare pieces: small plain stone studs.
    Disc(img, 10, 10, 6, Col(30, 30, 30));
    // This is reached by numbers without a case or range, such as 44 to 50, so a caller gets a
    // visible stud for them.
    Disc(img, 10, 10, 5, kStone);
    Disc(img, 8.5, 8.5, 2, Col(200, 200, 200));
    return img;
}

// One row of a bar, six pixels wide like the troughs in DrawPanelHeader. The factors are 0.6 at
// both ends and 1.3 at the third pixel, so the bar looks round and lit from the left. The colours
// are red, yellow and blue for k = 0, 1 and 2, then repeat.
Image DrawBarStrip(int k) {
    Image img(6, 1);
    static const Rgba base[3] = {Col(200, 30, 30), Col(230, 190, 40), Col(40, 90, 220)};
    static const double shade[6] = {0.6, 1.0, 1.3, 1.15, 0.9, 0.6};
    for (int x = 0; x < 6; ++x) img.At(x, 0) = Shade(base[k % 3], shade[x]);
    return img;
}

// A column of three pixels, lighter at the top and darker at the bottom. Only k = 0 is green;
// every other value gives dark red.
Image DrawMarkerDot(int k) {
    Image img(1, 3);
    Rgba c = k == 0 ? Col(40, 220, 40) : Col(120, 20, 20);
    img.At(0, 0) = Shade(c, 1.2), img.At(0, 1) = c, img.At(0, 2) = Shade(c, 0.6);
    return img;
}

// Runes carved in small stone tablets; 20..39 the second set of glyphs.
Image DrawRune(int k) {
    Image img(30, 30);
    Image st = StoneTexture(30, 30, 300 + k, k < 20 ? Col(150, 144, 132) : Col(120, 132, 150), 0.14);
    RoundRect(img, 1, 1, 28, 28, 5, Col(30, 28, 26));
    // This image is a mask of which only the alpha is read, as the cut at 128 keeps the stone
    // within the rounded shape.
    Image face(30, 30);
    RoundRect(face, 2, 2, 26, 26, 4, Col(255, 255, 255));
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x)
            if (face.At(x, y).a > 128) img.At(x, y) = st.At(x, y);
    Bevel(img, 3, 3, 24, 24, Col(255, 255, 255, 60), Col(0, 0, 0, 60));
    // Strokes from a fixed table of segments on a 3 x 4 lattice, different for each rune.
    static const int pts[12][2] = {{9, 7}, {15, 7}, {21, 7}, {9, 12}, {15, 12}, {21, 12}, {9, 18}, {15, 18}, {21, 18}, {9, 23}, {15, 23}, {21, 23}};
    // Unsigned arithmetic wraps at 32 bits, so the product spreads neighbouring k over the whole
    // range and each rune gets its own fixed sequence. Rune 0 starts from the constant alone,
    // whose remainder by 12 is 1, so its first stroke begins at (15, 7). Changing any constant
    // here redraws the whole set.
    uint32_t h = (uint32_t)(k * 2654435761u) ^ 0x5bd1e995u;
    Rgba groove = Col(40, 30, 24), glow = k < 20 ? Col(230, 190, 90) : Col(140, 220, 255);
    // Three, four or five strokes, by the remainder of k: rune 7 has 3 + 1 = 4.
    int strokes = 3 + (k % 3);
    int a = (int)(h % 12);
    for (int s = 0; s < strokes; ++s) {
        h = h * 1103515245u + 12345u;
        // The low eight bits are dropped because in a generator of this kind, with a modulus that
        // is a power of two, they repeat after very few steps.
        int b = (int)((h >> 8) % 12);
        // A stroke must not end where it starts, or it would be a dot. Adding 4 modulo 12 always
        // gives a different point; 10, for instance, becomes 2.
        if (b == a) b = (b + 4) % 12;
        // Each stroke is three lines: a pale one shifted right and down as the lit edge of the
        // cut, the dark groove, and a thin coloured line along its middle. The sequence matters,
        // as each partly covers the one before.
        Line(img, pts[a][0] + 0.5, pts[a][1] + 1.5, pts[b][0] + 0.5, pts[b][1] + 1.5, 2.2, Col(255, 255, 255, 90));
        Line(img, pts[a][0], pts[a][1], pts[b][0], pts[b][1], 2.2, groove);
        Line(img, pts[a][0], pts[a][1], pts[b][0], pts[b][1], 0.9, glow);
        // The next stroke starts where this one ended, so the strokes form one connected figure.
        a = b;
    }
    if (k % 4 == 1) Ring(img, 15, 15, 4, 1.6, groove), Ring(img, 15, 15, 4, 0.7, glow);
    return img;
}

// Shields of the seven nations and the back of a shield.
Image DrawShield(int k) {
    Image img(69, 86);
    auto inside = [](double x, double y) {
        // A heater shield: flat top, curved sides meeting in a point.
        double nx = (x - 34.5) / 31.0, ny = (y - 4) / 78.0;
        // ny runs from 0 at the flat top to 1 at the point, and nx is 1 at the full half width of
        // 31 pixels. Down to ny = 0.45 the sides are straight, then they follow a quarter ellipse:
        // at ny = 0.725 the half width is sqrt(1 - 0.25), about 0.87. The max keeps a rounding
        // error from putting a negative number under the root.
        if (ny < 0 || ny > 1) return false;
        double half = ny < 0.45 ? 1.0 : std::sqrt(std::max(0.0, 1 - std::pow((ny - 0.45) / 0.55, 2)));
        return std::fabs(nx) <= half;
    };
    // Both tables hold the seven nations, 0 to 6. k = 7 is the back and must not index them, which
    // is why it takes the wood instead of a field colour and returns before charge[k] is read.
    static const Rgba field[7] = {Col(170, 30, 30), Col(30, 60, 160), Col(30, 120, 50), Col(200, 160, 30), Col(90, 40, 120), Col(230, 230, 220), Col(30, 30, 30)};
    static const Rgba charge[7] = {Col(240, 200, 60), Col(240, 240, 240), Col(240, 220, 80), Col(150, 20, 20), Col(230, 200, 80), Col(30, 60, 150), Col(200, 30, 30)};
    Image wood = WoodTexture(69, 86, 700 + k, Col(120, 80, 40), true);
    for (int y = 0; y < 86; ++y)
        for (int x = 0; x < 69; ++x) {
            if (!inside(x + 0.5, y + 0.5)) continue;
            // A pixel belongs to the rim if a point three pixels left, right, above or below it
            // lies outside the shape, and to the edge if that holds at one pixel. The odd offsets
            // come from sampling at pixel centres: x + 0.5 - 3 is x - 2.5.
            bool rim = !inside(x - 2.5, y + 0.5) || !inside(x + 3.5, y + 0.5) || !inside(x + 0.5, y - 2.5) || !inside(x + 0.5, y + 3.5);
            bool edge = !inside(x - 0.5, y + 0.5) || !inside(x + 1.5, y + 0.5) || !inside(x + 0.5, y - 0.5) || !inside(x + 0.5, y + 1.5);
            Rgba c;
            if (k == 7) c = wood.At(x, y);
            else c = Shade(field[k], 0.9 + 0.2 * Fbm(x / 9.0, y / 9.0, k, 3));
            // Edge pixels pass the rim test as well, so the edge colour has to be assigned second.
            if (rim) c = Col(170, 170, 176);
            if (edge) c = Col(30, 30, 34);
            img.At(x, y) = c;
        }
    if (k == 7) {
        // The back: straps and a boss.
        FillRect(img, 12, 30, 45, 6, Col(80, 50, 24));
        FillRect(img, 12, 50, 45, 6, Col(80, 50, 24));
        Disc(img, 34.5, 43, 6, Col(150, 150, 156));
        Disc(img, 33, 41.5, 2, Col(230, 230, 236));
        return img;
    }
    Rgba ch = charge[k];
    switch (k) {
        case 0:  // a sun
            Disc(img, 34.5, 36, 11, ch);
            // Twelve rays, 30 degrees apart, run from radius 13 to 19. The disc ends at 11, which
            // leaves a small gap before them.
            for (int r = 0; r < 12; ++r) {
                double a = r * M_PI / 6;
                Line(img, 34.5 + 13 * std::cos(a), 36 + 13 * std::sin(a), 34.5 + 19 * std::cos(a), 36 + 19 * std::sin(a), 2.5, ch);
            }
            break;
        case 1:  // a cross
            FillRect(img, 29, 8, 11, 70, ch), FillRect(img, 6, 28, 57, 11, ch);
            break;
        case 2:  // a tree
            Disc(img, 34.5, 30, 14, ch), Disc(img, 24, 38, 9, ch), Disc(img, 45, 38, 9, ch);
            FillRect(img, 31, 42, 7, 22, Col(120, 80, 30));
            break;
        case 3:  // a tower
            FillRect(img, 24, 26, 22, 36, ch);
            // Battlements four pixels wide start at 24, 30, 36 and 42. The last ends at column 45,
            // level with the right side of the wall below.
            for (int b = 0; b < 4; ++b) FillRect(img, 24 + b * 6, 20, 4, 6, ch);
            FillRect(img, 31, 48, 8, 14, Col(40, 20, 10));
            break;
        case 4:  // a crescent and star
            // The crescent is a full disc with a second one in the field colour laid over its
            // upper right, so the two have to be drawn in this order.
            Disc(img, 32, 36, 15, ch), Disc(img, 38, 32, 13, field[4]);
            Disc(img, 46, 46, 3.5, ch);
            break;
        case 5: {  // a chevron
            // Six points: up and down along the upper edge, then back along the lower edge twelve
            // rows further down.
            double t[] = {6, 52, 34.5, 22, 63, 52, 63, 64, 34.5, 34, 6, 64};
            Polygon(img, t, 6, ch);
        } break;
        case 6: {  // a dragon-red diamond
            double t[] = {34.5, 14, 52, 40, 34.5, 68, 17, 40};
            Polygon(img, t, 4, ch);
            Disc(img, 34.5, 40, 5, Col(240, 200, 60));
        } break;
    }
    // A sheen across the face.
    for (int y = 0; y < 86; ++y)
        for (int x = 0; x < 69; ++x)
            if (img.At(x, y).a && x + y > 40 && x + y < 52) img.At(x, y) = Shade(img.At(x, y), 1.12);
    return img;
}

Image DrawViewFrame(int k) {
    // k = 0 is a horizontal strip of 32 x 8, k = 1 a vertical one of 8 x 32, and any other value a
    // corner of 8 x 8.
    int w = k == 0 ? 32 : 8, h = k == 1 ? 32 : 8;
    Image img(w, h);
    Image st = StoneTexture(32, 32, 41, Col(104, 98, 90), 0.2);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Rgba c = st.At(x, y);
            // Across the frame: dark outer edge, light ridge, dark inner lip next to the map.
            int across = k == 0 ? y : k == 1 ? x : -1;
            if (k >= 2) {
                // Corners: a studded block.
                c = Shade(st.At(x + 10, y + 10), 1.05);
                // Where these tests overlap the later one wins: the pixel (0, 7) is first given
                // the outer colour and then the inner one. The ridge avoids both borders, and the
                // stud is the 2 x 2 block in the middle.
                if (x == 0 || y == 0) c = Col(30, 28, 26);
                if (x == 7 || y == 7) c = Col(40, 36, 32);
                if ((x == 1 && y > 0 && y < 7) || (y == 1 && x > 0 && x < 7)) c = Col(200, 190, 170);
                if (x >= 3 && x <= 4 && y >= 3 && y <= 4) c = Col(220, 180, 90);
            } else {
                // across is the position over the eight pixels of the strip, y for the horizontal
                // and x for the vertical one, so a single profile serves both directions.
                // Positions 2 and 5 match no test and keep the bare stone.
                if (across == 0 || across == 7) c = Col(30, 28, 26);
                else if (across == 1) c = Col(190, 180, 160);
                else if (across == 6) c = Col(56, 52, 48);
                else if (across == 3 || across == 4) c = Shade(c, 1.12);
                int along = k == 0 ? x : y;
                // Joints fall at 0 and 16 along the strip, so the spacing stays even when strips
                // of 32 are set end to end. They darken positions 2 to 5 only and leave the edge
                // lines whole.
                if (along % 16 == 0 && across > 1 && across < 6) c = Shade(c, 0.7);
            }
            img.At(x, y) = c;
        }
    return img;
}

// The top of the side panel: a shield for the armour figure, three troughs for the bars,
// a coin and a loaf beside the gold and food figures.
Image DrawPanelHeader() {
    Image img(189, 64);
    Image st = StoneTexture(189, 64, 55, Col(150, 144, 134), 0.09);
    Blit(img, st, 0, 0, false);
    Bevel(img, 0, 0, 189, 64, Col(214, 208, 196), Col(50, 48, 44), 2);
    Frame(img, 0, 0, 189, 64, Col(24, 24, 26));
    // Armour shield behind the figure at (26..32, 27).
    auto shieldAt = [&](double cx, double cy) {
        // The whole image is scanned and pixels outside the outline are skipped. With the centre
        // (32, 31) the shield covers rows 14 to 49 and at most columns 17 to 46.
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 189; ++x) {
                double nx = (x + 0.5 - cx) / 15.0, ny = (y + 0.5 - cy + 17) / 36.0;
                if (ny < 0 || ny > 1) continue;
                double half = ny < 0.4 ? 1.0 : std::sqrt(std::max(0.0, 1 - std::pow((ny - 0.4) / 0.6, 2)));
                if (std::fabs(nx) > half) continue;
                // The limits are fractions of the shield: 0.12 of the half width 15 and 0.05 of
                // the height 36 are both 1.8 pixels, so the border is about equally thick on all
                // sides.
                bool edge = std::fabs(nx) > half - 0.12 || ny < 0.05 || ny > 0.95;
                img.At(x, y) = edge ? Col(60, 52, 40) : Shade(Col(200, 190, 160), 0.95 + 0.1 * Hash(x, y, 3));
            }
    };
    shieldAt(32, 31);
    // Bar troughs: x 56, 66, 76 (panel-relative), rows 11..51.
    for (int b = 0; b < 3; ++b) {
        int x = 56 + 10 * b;
        // The outer rectangle is one pixel larger on every side than the 6 x 40 trough, which
        // leaves a dark border. It ends at row 51, just above the letters at row 53.
        FillRect(img, x - 1, 10, 8, 42, Col(30, 28, 26));
        FillRect(img, x, 11, 6, 40, Col(56, 52, 48));
        static const char* lab[3] = {"L", "E", "M"};
        TextSmall(img, x, 53, lab[b], Col(40, 34, 28));
    }
    // Coin before the gold figure (126, 18) and a loaf before the food figure (126, 38).
    Disc(img, 114, 23, 6, Col(90, 60, 10));
    Disc(img, 114, 23, 5, Col(230, 190, 60));
    Disc(img, 112.5, 21.5, 1.6, Col(255, 240, 170));
    RoundRect(img, 106, 39, 16, 9, 4, Col(90, 50, 20));
    RoundRect(img, 107, 40, 14, 7, 3, Col(200, 140, 70));
    Line(img, 110, 41, 111, 45, 1, Col(120, 70, 30)), Line(img, 115, 41, 116, 45, 1, Col(120, 70, 30));
    // Little wells for the two figures.
    FillRect(img, 124, 16, 52, 13, Col(226, 218, 196));
    // Here the dark colour comes first and the light one second, the reverse of the bevel round
    // the whole panel, so the wells look sunk instead of raised.
    Bevel(img, 124, 16, 52, 13, Col(90, 84, 74), Col(250, 246, 236));
    FillRect(img, 124, 36, 52, 13, Col(226, 218, 196));
    Bevel(img, 124, 36, 52, 13, Col(90, 84, 74), Col(250, 246, 236));
    return img;
}

// Rolled parchment: rolls across the top and bottom, keyed around.
Image DrawScroll(int w, int h, int seed) {
    Image img(w, h);
    // Rolls grow with the height but never get thinner than 10 pixels: h = 280 gives 20, h = 100
    // gives 10. The side margin follows the same idea with the width, 10 for w = 360 and 5 for w =
    // 100.
    int roll = std::max(10, h / 14);
    Image paper = ParchmentTexture(w, h, seed);
    int px0 = std::max(5, w / 36), px1 = w - px0;
    // The paper starts and ends half a roll inside the image. Its bare ends then lie under the
    // rolls, which are painted afterwards.
    for (int y = roll / 2; y < h - roll / 2; ++y)
        for (int x = px0; x < px1; ++x) {
            // Slightly ragged side edges.
            double rag = (Hash(0, y / 3, seed) - 0.5) * 2;
            // y / 3 keeps the offset the same for three rows, so the edge is torn in small steps.
            // It is added on the left and subtracted on the right, so both edges move in or out
            // together.
            if (x < px0 + rag + 1 || x > px1 - 2 - rag) continue;
            Rgba c = paper.At(x, y);
            int d = std::min(x - px0, px1 - 1 - x);
            // The outer six pixels are shaded from 0.8 at the very edge to 0.965 at d = 5, which
            // makes the sheet curl a little.
            if (d < 6) c = Shade(c, 0.8 + d * 0.033);
            img.At(x, y) = c;
        }
    auto drawRoll = [&](int cy) {
        for (int y = cy - roll / 2; y < cy + roll / 2; ++y)
            for (int x = 1; x < w - 1; ++x) {
                double t = (y - (cy - roll / 2) + 0.5) / roll;  // 0 top .. 1 bottom
                // The sine is brightest halfway down and the last term darkens the lower side. For
                // a roll of 20 the factor is about 0.6 in the top row, near 1.07 in the middle and
                // about 0.36 in the bottom row.
                double light = 0.55 + 0.65 * std::sin(t * M_PI) - 0.25 * t;
                Rgba c = Shade(Col(210, 180, 126), light);
                // The outer four pixels at each end, columns 1 to 4 and w - 5 to w - 2, are the
                // darker wooden knobs of the roll.
                if (x < 5 || x > w - 6) c = Shade(Col(110, 70, 36), 0.7 + 0.5 * std::sin(t * M_PI));
                img.At(x, y) = c;
            }
        for (int y = cy - roll / 2; y < cy + roll / 2; ++y) img.At(1, y) = img.At(w - 2, y) = Col(50, 30, 14);
        // Top and bottom lines follow the end columns, so the corner pixels take their colours.
        for (int x = 1; x < w - 1; ++x) img.At(x, cy - roll / 2) = Col(70, 48, 24), img.At(x, cy + roll / 2 - 1) = Col(60, 38, 18);
    };
    // The extra pixel keeps a free row outside each roll. With h = 280 and a roll of 20 the upper
    // one covers rows 1 to 20 and the lower one rows 259 to 278.
    drawRoll(roll / 2 + 1);
    drawRoll(h - roll / 2 - 1);
    return img;
}

}  // namespace art
