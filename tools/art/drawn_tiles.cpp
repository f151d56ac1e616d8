// Map tiles painted by our own code: doors, boat, chests, levers, overlays, icons, effects.
#include <cmath>
#include <string>

#include "drawn.h"
#include "paint.h"

namespace art {

namespace {

// Near-black outline colour shared by the doors, chests and levers below.
const Rgba kDark = Col(20, 18, 16);

// A wall stretch with a doorway, for doors in a wall running east-west (the door faces south).
void Jambs(Image& img, int seed) {
    // The brick texture is made for the whole tile and then masked, so the courses line up across
    // the opening on both sides.
    Image st = BrickTexture(32, 32, seed, Col(120, 112, 100), 16, 8);
    // Keeps columns 0 to 4 and 27 to 31 and rows 0 to 3. What stays free is x 5 to 26 and y 4 to
    // 31, the 22 by 28 rectangle that DrawDoor fills, so the two must change together.
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            if (x < 5 || x > 26 || y < 4) img.At(x, y) = st.At(x, y);
}

}  // namespace

// Doors: arg 0..17 = 80..97. Pairs by orientation (+1 in a north-south wall);
// 0 open, 2 broken, 4 closed; +6 reinforced, +12 iron.
Image DrawDoor(int arg) {
    Image img(32, 32);
    // Orientation, state and tier are all unpacked from arg, which must not be negative. For
    // example, arg 9 is odd, so north-south; 9 % 6 = 3 and 3 / 2 = 1, so broken; 9 / 6 = 1, so
    // reinforced.
    bool ns = arg % 2 == 1;
    int state = (arg % 6) / 2;  // 0 open, 1 broken, 2 closed
    int tier = arg / 6;         // 0 wood, 1 reinforced, 2 iron
    // Despite its name this is also the metal grey of the iron tier. It colours the face and,
    // shaded lighter or darker, the splinters of a broken door.
    Rgba woodBase = tier == 2 ? Col(110, 116, 126) : tier == 1 ? Col(120, 76, 36) : Col(150, 100, 52);
    Image face(32, 32);
    // The seed includes arg, so each door picture has its own grain. The texture covers the whole
    // tile, and the parts needed are copied from the same coordinates.
    if (tier == 2) face = StoneTexture(32, 32, 90 + arg, woodBase, 0.08);
    else face = WoodTexture(32, 32, 90 + arg, woodBase, true);
    if (!ns) {
        // Seeded by tier alone, so the bricks around a door stay the same when it goes from closed
        // to open or broken.
        Jambs(img, 80 + tier);
        if (state == 0) {
            // Open: the dark doorway, the door swung against the jamb.
            FillRect(img, 5, 4, 22, 28, Col(18, 14, 12));
            // A strip four pixels wide, x 5 to 8, stands for the swung door. It is darkened to set
            // it back, and the dark line at x 9 is its free edge.
            for (int y = 4; y < 32; ++y)
                for (int x = 5; x < 9; ++x) img.At(x, y) = Shade(face.At(x, y), 0.8);
            for (int y = 4; y < 32; ++y) img.At(9, y) = kDark;
        } else {
            // The closed and broken doors share this painting. The order matters: face, seams,
            // frame, bands, studs, handle, and last the hole, which must cut through whatever it
            // crosses.
            for (int y = 4; y < 32; ++y)
                for (int x = 5; x < 27; ++x) img.At(x, y) = face.At(x, y);
            // Plank seams at x 9, 14, 19 and 24. Iron doors have no planks, so they skip this.
            if (tier < 2)
                for (int x = 9; x < 27; x += 5)
                    for (int y = 4; y < 32; ++y) img.At(x, y) = Shade(img.At(x, y), 0.65);
            Frame(img, 5, 4, 22, 28, kDark);
            if (tier >= 1)
                for (int by : {9, 24}) {
                    // Each band is three rows high and its studs sit on the middle one, by + 1, so
                    // rows 10 and 25.
                    FillRect(img, 6, by, 20, 3, tier == 2 ? Col(70, 74, 82) : Col(60, 60, 66));
                    for (int rx = 8; rx < 26; rx += 5) img.Set(rx, by + 1, Col(200, 200, 210));
                }
            if (tier == 2)
                for (int rx = 8; rx < 26; rx += 4)
                    for (int ry = 7; ry < 30; ry += 5) img.Set(rx, ry, Col(170, 176, 186));
            // Handle or ring.
            Disc(img, 22, 18, 1.8, tier == 2 ? Col(220, 200, 120) : Col(60, 56, 52));
            if (state == 1) {
                // Broken: a jagged hole and splinters on the ground.
                double t[] = {10, 8, 20, 6, 23, 14, 18, 20, 21, 27, 12, 30, 8, 22, 12, 15};
                // Eight points, given as x, y pairs. The fill is the same near-black as the open
                // doorway above, so the hole reads as the dark room behind.
                Polygon(img, t, 8, Col(18, 14, 12));
                Line(img, 9, 29, 15, 27, 1.2, Shade(woodBase, 1.2));
                Line(img, 18, 30, 24, 29, 1.2, Shade(woodBase, 0.9));
            }
        }
        return img;
    }
    // In a north-south wall: the door is seen edge on, a thick slab between the wall ends.
    Image st = BrickTexture(32, 32, 85 + tier, Col(120, 112, 100), 8, 16);
    // Leaves rows 4 to 28 free between the wall ends, the 25 rows the shut slab takes up below.
    // The wall is 12 pixels thick, x 10 to 21, and the slab 8, so the slab sits recessed by two
    // pixels on either side.
    for (int y = 0; y < 32; ++y)
        for (int x = 10; x < 22; ++x)
            if (y < 4 || y > 28) img.At(x, y) = st.At(x, y);
    if (state == 0) {
        // Open: the slab turned along the wall's face.
        for (int y = 4; y < 26; ++y)
            for (int x = 20; x < 24; ++x) img.At(x, y) = face.At(x, y);
        Frame(img, 20, 4, 4, 22, kDark);
    } else {
        // Unlike the open slab, which stands at x 20 to 23 clear of the passage, this one fills
        // the gap between the wall ends along the middle of the tile.
        for (int y = 4; y < 29; ++y)
            for (int x = 12; x < 20; ++x) img.At(x, y) = face.At(x, y);
        Frame(img, 12, 4, 8, 25, kDark);
        if (tier >= 1)
            for (int by : {8, 16, 24}) FillRect(img, 12, by, 8, 2, Col(64, 64, 70));
        Disc(img, 18, 16, 1.3, Col(220, 200, 120));
        if (state == 1) {
            double t[] = {12, 10, 20, 12, 18, 20, 12, 22};
            Polygon(img, t, 4, Col(18, 14, 12, 0));
            FillRect(img, 12, 11, 8, 9, Rgba{});
            // The two slanted splinters run along the upper and lower edges of the rectangle
            // filled just above, rows 11 to 19, one lighter and one darker than the base colour.
            Line(img, 12, 11, 20, 13, 1, Shade(woodBase, 1.2));
            Line(img, 12, 20, 20, 18, 1, Shade(woodBase, 0.8));
        }
    }
    return img;
}

// Built up from back to front: a dark hull, a smaller light floor whose inset leaves the hull
// showing as a rim, then the cross benches, the oar laid over everything, and ripples along the
// bottom.
Image DrawBoat() {
    Image img(32, 32);
    double hull[] = {4, 16, 8, 9, 24, 8, 30, 16, 24, 24, 8, 23};
    Polygon(img, hull, 6, Col(60, 34, 14));
    double inner[] = {6.5, 16, 9.5, 11, 23, 10.5, 27.5, 16, 23, 21.5, 9.5, 21};
    Polygon(img, inner, 6, Col(150, 96, 48));
    for (int x = 9; x <= 23; x += 7) Line(img, x, 11, x, 21, 1.4, Col(90, 56, 24));
    Line(img, 2, 27, 30, 5, 1.4, Col(200, 170, 110));  // the oar
    // The ripples step by 4, and x % 8 is 3 for every second one. So x 3, 11, 19 and 27 fall on
    // row 27 and the others on row 26, which gives a slight zigzag.
    for (int x = 3; x < 29; x += 4) Blend(img, x, 26 + (x % 8 == 3 ? 1 : 0), Col(210, 230, 255, 160));
    return img;
}

// Chests and levers come in pairs: the picture and its open or thrown state.
// Chest args 12..14 are the three open chests once emptied.
Image DrawChest(int arg) {
    Image img(32, 32);
    // Args from 12 up leave the pair scheme: they count as open whether odd or even, and the kind
    // comes from arg - 12. So arg 5 is an open gold chest (5 / 2 = 2), and arg 13 is an emptied
    // iron-bound one.
    const bool emptied = arg >= 12;
    bool open = emptied || arg % 2 == 1;
    int kind = emptied ? (arg - 12) % 3 : (arg / 2) % 3;  // wood, iron-bound, gold
    Rgba wood = kind == 2 ? Col(170, 120, 40) : Col(130, 80, 36);
    // Seeded by arg, so args 6 to 11 repeat the three kinds of 0 to 5 with a different grain.
    Image tex = WoodTexture(32, 32, 500 + arg, wood, false);
    for (int y = 14; y < 28; ++y)
        for (int x = 4; x < 28; ++x) img.At(x, y) = tex.At(x, y);
    Frame(img, 4, 14, 24, 14, kDark);
    Rgba band = kind == 0 ? Col(70, 60, 50) : kind == 1 ? Col(120, 124, 132) : Col(240, 210, 80);
    // The straps stand at x 9 and 21. The closed lid below repeats these columns, so the straps
    // run unbroken over lid and body.
    FillRect(img, 9, 14, 2, 14, band), FillRect(img, 21, 14, 2, 14, band);
    if (!open) {
        // The lid covers rows 7 to 14 and so overlaps the top row of the body. Its frame ends on
        // that same row 14, which leaves one dark line between lid and body instead of two.
        for (int y = 7; y < 15; ++y)
            for (int x = 4; x < 28; ++x) img.At(x, y) = Shade(tex.At(x, y), 1.1);
        RoundRect(img, 4, 6, 24, 9, 3, Col(0, 0, 0, 0));
        Frame(img, 4, 7, 24, 8, kDark);
        FillRect(img, 9, 7, 2, 8, band), FillRect(img, 21, 7, 2, 8, band);
        // The lock plate spans rows 13 to 17, across the seam between lid and body, and must come
        // after both frames.
        FillRect(img, 14, 13, 4, 5, Col(230, 200, 90));
        img.Set(15, 15, kDark), img.Set(16, 15, kDark);
    } else {
        // Lid thrown back, gold inside.
        for (int y = 3; y < 9; ++y)
            for (int x = 4; x < 28; ++x) img.At(x, y) = Shade(tex.At(x, y), 0.75);
        Frame(img, 4, 3, 24, 6, kDark);
        // The dark inside covers rows 9 to 14, from the raised lid down over the body's top edge,
        // so the chest looks open at the front. Coins or bare boards are then painted on it.
        FillRect(img, 5, 9, 22, 6, Col(40, 24, 12));
        if (emptied) {
            // Bare boards at the bottom and a last coin in the corner.
            FillRect(img, 6, 13, 20, 2, Col(70, 44, 22));
            Disc(img, 23, 12.5, 1.2, Col(200, 160, 50));
        } else {
            // The small steps in k % 2 and k % 3 break up the row of coins: the first three land
            // at (8, 12), (11, 11) and (12, 10). The second loop puts small glints on the heap, so
            // it must follow.
            for (int k = 0; k < 9; ++k) Disc(img, 8 + k * 2 + (k % 2), 12 - (k % 3), 2, Col(240, 200, 60));
            for (int k = 0; k < 4; ++k) Disc(img, 9 + k * 4, 11 - (k % 2), 0.8, Col(255, 250, 200));
        }
    }
    return img;
}

Image DrawLever(int arg) {
    Image img(32, 32);
    bool thrown = arg % 2 == 1;
    // Taken modulo 4, so args from 8 up repeat the four kinds. Arg 5, for example, is a thrown
    // valve.
    int kind = (arg / 2) % 4;  // lever, button, valve, dial
    // Seeded by kind and not by arg, so both states of a pair share one plate and just the moving
    // part seems to change.
    Image plate = StoneTexture(32, 32, 600 + kind, Col(140, 136, 128), 0.1);
    for (int y = 8; y < 26; ++y)
        for (int x = 9; x < 23; ++x) img.At(x, y) = plate.At(x, y);
    Bevel(img, 9, 8, 14, 18, Col(210, 206, 196), Col(50, 48, 44));
    if (kind == 0) {
        // The angle is in radians from straight up, hence sin for x and minus cos for y. Thrown,
        // the knob is near (21.6, 11.7); at rest it is mirrored to (10.4, 11.7).
        double ang = thrown ? 0.6 : -0.6;
        Line(img, 16, 20, 16 + 10 * std::sin(ang), 20 - 10 * std::cos(ang), 2.2, Col(60, 50, 40));
        Disc(img, 16 + 10 * std::sin(ang), 20 - 10 * std::cos(ang), 2.6, Col(190, 30, 30));
        // The hub is drawn last, to cover the foot of the rod.
        Disc(img, 16, 20, 2.4, Col(40, 40, 44));
    } else if (kind == 1) {
        Disc(img, 16, 17, 5, kDark);
        // A pressed button sinks one pixel in its dark surround and turns from red to green; the
        // highlight moves down with it.
        Disc(img, 16, 17 + (thrown ? 1 : 0), 4, thrown ? Col(60, 170, 60) : Col(190, 40, 40));
        Disc(img, 15, 15.5 + (thrown ? 1 : 0), 1.4, Col(255, 255, 255, 150));
    } else if (kind == 2) {
        Ring(img, 16, 17, 5.5, 2, Col(180, 30, 30));
        // The bar across the wheel turns by 45 degrees. A half turn would look the same as none,
        // because the bar is symmetric.
        double a = thrown ? M_PI / 4 : 0;
        Line(img, 16 - 5.5 * std::cos(a), 17 - 5.5 * std::sin(a), 16 + 5.5 * std::cos(a), 17 + 5.5 * std::sin(a), 1.6, Col(180, 30, 30));
        Disc(img, 16, 17, 1.6, Col(80, 80, 80));
    } else {
        Disc(img, 16, 17, 5.5, kDark);
        Disc(img, 16, 17, 4.5, Col(220, 210, 180));
        // With y running down the screen, -1.8 radians points almost straight up, a little to the
        // left, and 0.3 points right and slightly down.
        double a = thrown ? 0.3 : -1.8;
        Line(img, 16, 17, 16 + 4 * std::cos(a), 17 + 4 * std::sin(a), 1.5, Col(30, 30, 30));
    }
    return img;
}

// Fire burning on the ground (keyed over the cell).
Image DrawFire(int seed) {
    Image img(32, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            // cx is 0 in the middle column, and cy rises from 0 at the bottom row to about 1.1 at
            // the top.
            double cx = (x - 16) / 12.0, cy = (31 - y) / 28.0;
            // The seed moves the sampled spot as well as the noise itself, so different seeds give
            // different flames.
            double n = Fbm(x / 5.0, y / 4.0 + seed, 70 + seed, 3);
            // Heat is 1 at the bottom centre and drops to the sides and upwards; the cy * 1.6 term
            // makes the sides drop faster higher up, which narrows the flame to a tip. With n at
            // 0.5 the noise adds nothing: (28, 31) then gives 1 - 0.8 = 0.2, orange, and (16, 3)
            // gives 1 - 0.9 = 0.1, dark red.
            double shape = 1 - std::fabs(cx) * (0.8 + cy * 1.6) - cy * 0.9 + (n - 0.5) * 0.9;
            // Skipped pixels are left unpainted, so the cell beneath shows around the flames.
            if (shape <= 0.05) continue;
            Rgba c = shape > 0.55 ? Col(255, 250, 200) : shape > 0.35 ? Col(255, 210, 60) : shape > 0.18 ? Col(245, 120, 20) : Col(190, 40, 10);
            img.At(x, y) = c;
        }
    // The three logs go on after the flames, so that they lie in front of them.
    for (int k = 0; k < 3; ++k) Line(img, 8 + k * 7, 30, 14 + k * 5, 27, 2, Col(70, 40, 20));
    return img;
}

// The blinding flash that fills the screen.
Image DrawExplosion() {
    Image img(32, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            // Periodic noise, so the tile repeats without seams.
            double n = 0;
            // Three layers of noise on grids of 4, 8 and 16 cells per tile, each weighing half as
            // much as the one before. The weights 1 + 0.5 + 0.25 make the 1.75 divided out below.
            for (int o = 0; o < 3; ++o) {
                int p = 4 << o;
                double fx = x * p / 32.0, fy = y * p / 32.0;
                int xi = (int)fx, yi = (int)fy;
                double tx = fx - xi, ty = fy - yi;
                // Wrapping the grid corners by p is what makes the tile seamless. At x 31 with p
                // 4, fx is 3.875, and the right-hand corner 4 becomes 0, the corner the next tile
                // starts from.
                auto h = [&](int a, int b) { return Hash(a % p, b % p, 967 + o); };
                // Bilinear blend of the four corner values around the pixel.
                double v = (h(xi, yi) * (1 - tx) + h(xi + 1, yi) * tx) * (1 - ty) + (h(xi, yi + 1) * (1 - tx) + h(xi + 1, yi + 1) * tx) * ty;
                n += v / (1 << o);
            }
            n /= 1.75;
            img.At(x, y) = Mix(Col(255, 200, 60), Col(255, 255, 235), n * 1.3 - 0.1);
        }
    return img;
}

// Beams of light: 998 across, 999 down; 1000.. the coloured beams where gems tint the light.
Image DrawBeam(int arg) {
    Image img(32, 32);
    static const Rgba colours[11] = {Col(255, 255, 240), Col(255, 255, 240), Col(80, 140, 255), Col(255, 230, 60), Col(255, 60, 50),
                                     Col(80, 140, 255), Col(255, 230, 60), Col(255, 60, 50), Col(70, 230, 90), Col(255, 150, 40), Col(210, 80, 255)};
    // The colour wraps at 11 but the shape tests below use arg as it is, so any arg above 10 gives
    // a cross.
    Rgba c = colours[arg % 11];
    // Args 3, 4 and 5 run down in yellow, red and blue; crosses are arg 2 in blue and 6 upwards,
    // starting with yellow, red and green.
    bool across = arg == 0, down = arg == 1 || (arg >= 3 && arg <= 5);
    bool cross = arg == 2 || arg >= 6;
    auto beam = [&](bool horizontal) {
        for (int a = 0; a < 32; ++a)
            for (int d = -5; d <= 5; ++d) {
                // k falls from 1 on the centre line towards the edges and drives both whiteness
                // and opacity. At d 2 it is 0.64 and the pixel is still opaque; at d 3 it is 0.45,
                // which gives an alpha of about 185.
                double k = 1 - std::fabs(d) / 5.5;
                Rgba p = d == 0 ? Col(255, 255, 255) : Mix(c, Col(255, 255, 255), k * k * 0.6);
                p.a = (uint8_t)(255 * std::min(1.0, k * 1.6));
                // Cuts the beam to seven pixels, d -3 to 3, although the falloff is spread over a
                // wider span. Widening the beam means changing this test.
                if (std::fabs(d) > 3) continue;
                if (horizontal) Blend(img, a, 16 + d, p);
                else Blend(img, 16 + d, a, p);
            }
    };
    if (across || cross) beam(true);
    if (down || cross) beam(false);
    // The second beam has painted over the first where they meet; this disc hides that and makes a
    // bright knot.
    if (cross) Disc(img, 16, 16, 4, Mix(c, Col(255, 255, 255), 0.5));
    return img;
}

// Event icons: a badge coloured by family with the event's short name and its number.
Image DrawEventIcon(int type) {
    // Indexed by type - 766 together with the family table, so an entry added to or moved in one
    // must be matched in the other. Type 782, for example, is entry 16: BANK, family 1, green.
    static const char* labels[48] = {"PUZL", "SRCH", "BEAM", "ORDR", "CODE", "RTEL", "DIG",  "FIRE", "SWAP", "SLEP", "GAS",  "GEMS",
                                     "GMBL", "FOOD", "SHOP", "INN",  "BANK", "VALT", "SHRN", "HIDE", "TRN",  "TEXT", "TRAP", "PORT",
                                     "DOOR", "ITMS", "CHST", "STAT", "CRCK", "CAVE", "LIBR", "HEAL", "USE",  "SPEL", "ANSW", "CLMB",
                                     "PUSH", "SWCH", "TOGL", "BOAT", "NPC",  "PAD",  "RSET", "IFGT", "SCRP", "RUNE", "SDOR", "ITEM"};
    // Families: puzzles, services, hazards, doors and containers, movement, mechanisms, people.
    static const int family[48] = {0, 0, 5, 5, 0, 4, 2, 2, 5, 4, 2, 5, 1, 2, 1, 1, 1, 1, 1, 4, 1, 6, 2, 4,
                                   3, 3, 3, 2, 3, 2, 1, 2, 5, 5, 0, 4, 5, 5, 5, 4, 6, 5, 5, 6, 6, 0, 3, 3};
    static const Rgba fam[7] = {Col(120, 60, 160), Col(30, 120, 60), Col(180, 50, 30), Col(140, 90, 30), Col(30, 100, 170), Col(90, 90, 100), Col(170, 140, 30)};
    int i = type - 766;
    // Types outside 766 to 813 borrow entry 0, but the number printed below is still the real
    // type, so they can be told apart.
    if (i < 0 || i >= 48) i = 0;
    Image img(32, 32);
    Rgba f = fam[family[i]];
    RoundRect(img, 1, 1, 30, 30, 5, Col(16, 16, 18));
    RoundRect(img, 2, 2, 28, 28, 4, f);
    // The lighter band covers the upper part of the badge, behind the name.
    RoundRect(img, 3, 3, 26, 12, 3, Shade(f, 1.25));
    std::string lab = labels[i];
    std::string top = lab.size() > 4 ? lab.substr(0, 4) : lab;
    Rgba white = Col(255, 255, 255);
    // Six pixels per letter, to centre the name: four letters are 24 wide and start at x 4, three
    // are 18 wide and start at x 7.
    int tw = (int)top.size() * 6;
    // The shadow goes one pixel right and down, and has to be drawn before the white text.
    TextSmall(img, 16 - tw / 2 + 1, 5, top, Col(0, 0, 0, 180));
    TextSmall(img, 16 - tw / 2, 4, top, white);
    // The number stands right of centre: the rest marker's moon, drawn over
    // the icon where the author may rest, keeps to the corner on its left.
    std::string num = std::to_string(type);
    // Aligned on its right end at x 28, so a three-digit number starts at x 10.
    TextSmall(img, 28 - (int)num.size() * 6, 18, num, Col(255, 240, 170));
    return img;
}

// Access overlays for the editor: marks that let the map show through.
Image DrawAccess(int code) {
    Image img(32, 32);
    switch (code) {
        case 814: {  // exit: a yellow arrow out of the cell
            // Dots on every second pixel along all four edges.
            for (int k = 0; k < 32; k += 2) img.Set(k, 0, Col(255, 220, 0)), img.Set(0, k, Col(255, 220, 0)), img.Set(31, k, Col(255, 220, 0)), img.Set(k, 31, Col(255, 220, 0));
            RoundRect(img, 9, 9, 14, 14, 3, Col(20, 20, 20));
            TextSmall(img, 13, 11, "X", Col(255, 220, 0));
        } break;
        case 815:  // open: a small green corner
            // Rows of 5, 4, 3, 2 and 1 pixels make the triangle, set one pixel in from the tile's
            // edges.
            for (int k = 0; k < 5; ++k)
                for (int j = 0; j < 5 - k; ++j) img.Set(k + 1, j + 1, Col(60, 220, 60));
            break;
        case 816:  // overhang: cyan hatching across the top half
            for (int y = 0; y < 16; ++y)
                for (int x = 0; x < 32; ++x)
                    if ((x + y) % 6 == 0) img.Set(x, y, Col(60, 230, 230));
            break;
        case 817:  // blocked: a red cross
            Line(img, 4, 4, 27, 27, 2.2, Col(230, 40, 40));
            Line(img, 27, 4, 4, 27, 2.2, Col(230, 40, 40));
            break;
        case 818:  // wall: grey mesh over the whole cell
            // Both tests together leave x 0, 4, 8 and so on in even rows and x 1, 5, 9 and so on
            // in odd rows. One pixel in four is set, so the map stays visible.
            for (int y = 0; y < 32; ++y)
                for (int x = 0; x < 32; ++x)
                    if ((x + y) % 2 == 0 && (x % 4 < 2)) img.Set(x, y, Col(200, 200, 210));
            Frame(img, 0, 0, 32, 32, Col(240, 240, 250));
            break;
        case 819:  // water: blue waves
            for (int r = 0; r < 4; ++r)
                for (int x = 0; x < 32; ++x) {
                    // Four waves, eight rows apart. Adding r to the angle shifts each one sideways
                    // so that they don't run in step, and the darker row beneath gives them depth.
                    int y = 5 + r * 8 + (int)std::lround(std::sin(x * 0.5 + r) * 1.5);
                    img.Set(x, y, Col(60, 140, 255)), img.Set(x, y + 1, Col(30, 90, 220));
                }
            break;
    }
    return img;
}

// Zone overlays: a numbered flag in the corner and a coloured border.
Image DrawZone(int zone) {
    static const Rgba c[6] = {Col(240, 240, 240), Col(240, 80, 80), Col(80, 200, 80), Col(80, 140, 250), Col(240, 200, 40), Col(180, 80, 220)};
    Image img(32, 32);
    // Colours repeat every six zones, so zones 1 and 7 look alike but for the number. The zone
    // must not be negative, since it picks the table entry.
    Frame(img, 1, 1, 30, 30, c[zone % 6]);
    RoundRect(img, 20, 20, 11, 11, 2, Col(16, 16, 16));
    TextSmall(img, 23, 21, std::to_string(zone), c[zone % 6]);
    return img;
}

// The rest mark: a crescent moon in the lower left corner.
Image DrawRestMark() {
    // Small and in the corner, clear of an event icon's name and number.
    Image img(32, 32);
    // The dark disc reaches x 9.8, just short of x 10, where a three-digit number starts in
    // DrawEventIcon. Moving or enlarging either one makes them collide.
    Disc(img, 5.3, 26, 4.5, Col(16, 16, 40));
    Disc(img, 5.3, 26, 3.6, Col(250, 230, 120));
    // This disc sits up and to the right of the yellow one and bites into it, leaving the crescent
    // at the lower left.
    Disc(img, 7.3, 24.4, 3.2, Col(16, 16, 40));
    Disc(img, 7.3, 24.4, 2.4, Col(0, 0, 0, 0));
    return img;
}

namespace {
// A round stone button 29 x 29 with a symbol painted by fn.
template <class F>
Image RoundButton(const char* key, F symbol) {
    Image img(32, 32);
    // The key's first character is the seed, so buttons with different letters get different
    // stone. The key is also printed on the button and must not be null.
    Image st = StoneTexture(32, 32, (int)key[0], Col(160, 154, 144), 0.08);
    RoundRect(img, 0, 0, 29, 29, 6, Col(24, 24, 26));
    // A mask: the stone texture is square, so it is copied just where this rounded shape is more
    // than half opaque. The dark shape beneath stays visible as a rim.
    Image face(32, 32);
    RoundRect(face, 1, 1, 27, 27, 5, Col(255, 255, 255));
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            if (face.At(x, y).a > 128) img.At(x, y) = st.At(x, y);
    Bevel(img, 2, 2, 25, 25, Col(240, 236, 226, 200), Col(60, 58, 54, 200));
    // The symbol comes after the bevel, and the key letter after the symbol so that it stays
    // readable. Symbols should keep to the upper left, because the letter starts at (21, 18).
    symbol(img);
    TextSmall(img, 21, 18, key, Col(30, 24, 20));
    return img;
}
}  // namespace

// Interface pictures 820..859 and the rest button 744.
Image DrawInterface(int n) {
    Image img(32, 32);
    // The symbol functions take these by reference. That works because RoundButton calls them
    // before it returns.
    Rgba ink = Col(40, 32, 26), red = Col(170, 30, 20), gold = Col(230, 190, 60);
    switch (n) {
        case 744: return RoundButton("Z", [&](Image& b) { TextBig(b, 6, 4, "z", Col(40, 40, 120)); TextSmall(b, 4, 4, "z", Col(40, 40, 120)); });
        case 832: return RoundButton("O", [&](Image& b) {
            Ring(b, 12, 12, 5, 3, ink);
            // Eight teeth, 45 degrees apart, each from radius 5 to 8.
            for (int k = 0; k < 8; ++k) {
                double a = k * M_PI / 4;
                Line(b, 12 + 5 * std::cos(a), 12 + 5 * std::sin(a), 12 + 8 * std::cos(a), 12 + 8 * std::sin(a), 2.5, ink);
            }
        });
        case 848: return RoundButton("C", [&](Image& b) {
            FillRect(b, 6, 5, 12, 16, Col(120, 76, 36));
            Frame(b, 6, 5, 12, 16, ink);
            Disc(b, 15, 13, 1.2, gold);
        });
        case 849: return RoundButton("W", [&](Image& b) {
            Line(b, 5, 20, 16, 7, 2.2, Col(90, 60, 30));
            Disc(b, 17, 6, 2.6, Col(120, 200, 255));
            Disc(b, 17, 6, 1.2, Col(255, 255, 255));
        });
        case 850: return RoundButton("H", [&](Image& b) {
            double t[] = {12, 4, 19, 12, 18, 22, 6, 22, 5, 12};
            Polygon(b, t, 5, Col(50, 50, 60));
            Disc(b, 12, 11, 3, Col(20, 20, 24));
            Disc(b, 11, 11, 0.8, Col(255, 255, 255)), Disc(b, 13.5, 11, 0.8, Col(255, 255, 255));
        });
        case 851: return RoundButton("R", [&](Image& b) {
            Ring(b, 12, 14, 6, 1.6, Col(90, 90, 96));
            // Six spokes, 60 degrees apart, from radius 4 to 8, so they cross the ring at radius 6
            // and stick out on both sides.
            for (int k = 0; k < 6; ++k) {
                double a = k * M_PI / 3;
                Line(b, 12 + 4 * std::cos(a), 14 + 4 * std::sin(a), 12 + 8 * std::cos(a), 14 + 8 * std::sin(a), 1.3, Col(90, 90, 96));
            }
            Line(b, 5, 5, 19, 21, 2, red);
        });
        case 852: return RoundButton("D", [&](Image& b) {
            Line(b, 6, 5, 14, 15, 2, Col(110, 70, 30));
            double t[] = {12, 13, 18, 15, 16, 22, 10, 19};
            Polygon(b, t, 4, Col(150, 150, 160));
        });
        case 853: return RoundButton("S", [&](Image& b) {
            FillRect(b, 6, 5, 13, 17, Col(240, 232, 210));
            Frame(b, 6, 5, 13, 17, ink);
            for (int k = 0; k < 4; ++k) Line(b, 8, 9 + 3.5 * k, 17, 9 + 3.5 * k, 1, ink);
        });
        case 854: return RoundButton("I", [&](Image& b) {
            RoundRect(b, 5, 8, 15, 14, 3, Col(130, 84, 40));
            Frame(b, 5, 8, 15, 14, ink);
            Ring(b, 12.5, 8, 3.5, 1.4, ink);
            FillRect(b, 10, 12, 5, 3, gold);
        });
        case 855: return RoundButton("Q", [&](Image& b) {
            FillRect(b, 6, 6, 12, 15, Col(230, 210, 160));
            Frame(b, 6, 6, 12, 15, ink);
            TextBig(b, 8, 3, "!", red);
        });
        case 856: return RoundButton("M", [&](Image& b) {
            FillRect(b, 4, 6, 17, 14, Col(220, 200, 150));
            Frame(b, 4, 6, 17, 14, ink);
            Line(b, 6, 16, 11, 10, 1.2, Col(40, 120, 40)), Line(b, 11, 10, 18, 15, 1.2, Col(40, 90, 170));
            Line(b, 15, 8, 18, 11, 1.3, red), Line(b, 18, 8, 15, 11, 1.3, red);
        });
        case 857: return RoundButton("G", [&](Image& b) {
            RoundRect(b, 5, 5, 14, 17, 3, Col(110, 110, 120));
            Line(b, 9, 9, 15, 9, 1.5, gold), Line(b, 12, 9, 12, 18, 1.5, gold), Line(b, 9, 15, 15, 18, 1.5, gold);
        });
        case 820: return RoundButton("?", [&](Image& b) { TextBig(b, 8, 4, "?", ink); });
        case 821: {  // target cursor of a spell or a wand
            Frame(img, 0, 0, 32, 32, Col(255, 60, 40), 2);
            // The four ticks stop at 12 and start again at 20, which leaves the middle of the cell
            // clear so that the target can be seen.
            Line(img, 16, 6, 16, 12, 1.5, Col(255, 230, 60)), Line(img, 16, 20, 16, 26, 1.5, Col(255, 230, 60));
            Line(img, 6, 16, 12, 16, 1.5, Col(255, 230, 60)), Line(img, 20, 16, 26, 16, 1.5, Col(255, 230, 60));
            return img;
        }
        case 822: case 823: case 824: case 825: {  // corners of an area target
            bool right = n == 823 || n == 825, bottom = n == 824 || n == 825;
            // Starts at the tile's own corner and steps inwards. For 825 that is (31, 31) with
            // both steps -1, so the flat arm covers x 31 down to 20 and y 31 down to 29.
            int x = right ? 31 : 0, y = bottom ? 31 : 0, dx = right ? -1 : 1, dy = bottom ? -1 : 1;
            for (int k = 0; k < 12; ++k)
                for (int t = 0; t < 3; ++t) img.Set(x + dx * k, y + dy * t, Col(255, 60, 40)), img.Set(x + dx * t, y + dy * k, Col(255, 60, 40));
            return img;
        }
        case 826: {  // beacon mark
            Ring(img, 16, 16, 11, 2, Col(80, 200, 255));
            Ring(img, 16, 16, 6, 1.5, Col(180, 240, 255));
            Disc(img, 16, 16, 2.5, Col(255, 255, 255));
            return img;
        }
        case 827: case 828: {  // spare markers: up and down arrows
            double up[] = {16, 6, 26, 20, 6, 20}, dn[] = {16, 26, 26, 12, 6, 12};
            Polygon(img, n == 827 ? up : dn, 3, Col(20, 20, 20));
            return img;
        }
        case 829: case 835: case 836: {  // medal: none, good, evil
            if (n == 829) {
                Ring(img, 16, 18, 9, 2, Col(90, 86, 80));
                Disc(img, 16, 18, 8, Col(60, 58, 56));
                Ring(img, 16, 18, 6, 1, Col(40, 38, 36));
                return img;
            }
            Rgba ribbon = n == 835 ? Col(40, 80, 200) : Col(150, 20, 20);
            Rgba metal = n == 835 ? Col(240, 200, 60) : Col(90, 90, 100);
            double r1[] = {9, 0, 15, 0, 17, 12, 11, 12}, r2[] = {17, 0, 23, 0, 21, 12, 15, 12};
            // The ribbons end at y 12 and the dark disc starts at y 11, so the medal must be drawn
            // after them to cover their ends.
            Polygon(img, r1, 4, ribbon), Polygon(img, r2, 4, Shade(ribbon, 0.8));
            Disc(img, 16, 20, 9, Col(30, 24, 16));
            Disc(img, 16, 20, 8, metal);
            Disc(img, 14, 18, 3, Shade(metal, 1.4));
            if (n == 835) Disc(img, 16, 20, 3, Col(255, 250, 220));
            else Line(img, 12, 16, 20, 24, 2, Col(150, 20, 20)), Line(img, 20, 16, 12, 24, 2, Col(150, 20, 20));
            return img;
        }
        case 830: case 831: {  // the markers beside a chosen row: pointers aimed at it
            bool left = n == 830;
            // 830 has its base on the left edge and points right; 831 is the mirror image. The
            // smaller triangle below leaves this dark one showing as an outline.
            double t[] = {left ? 0.0 : 32.0, 8, left ? 8.0 : 24.0, 16, left ? 0.0 : 32.0, 24};
            Polygon(img, t, 3, Col(30, 20, 10));
            double u[] = {left ? 1.0 : 31.0, 10, left ? 6.5 : 25.5, 16, left ? 1.0 : 31.0, 22};
            Polygon(img, u, 3, Col(230, 180, 40));
            return img;
        }
        case 833: {  // a spotted trap: jagged plate with a warning sign
            for (int k = 0; k < 32; k += 4) img.Set(k + 4, 4, Col(255, 60, 40)), img.Set(k + 4, 27, Col(255, 60, 40));
            double t[] = {16, 8, 25, 24, 7, 24};
            Polygon(img, t, 3, Col(20, 20, 20));
            double u[] = {16, 10.5, 23, 22.7, 9, 22.7};
            Polygon(img, u, 3, Col(250, 200, 30));
            // The exclamation mark: a bar over rows 14 to 18, then a gap, then its dot on row 20.
            FillRect(img, 15, 14, 2, 5, Col(20, 20, 20));
            img.Set(15, 20, Col(20, 20, 20)), img.Set(16, 20, Col(20, 20, 20));
            return img;
        }
        case 834: {  // secret door mark: a keyhole in a dotted outline
            for (int k = 2; k < 30; k += 3) img.Set(k, 2, Col(255, 255, 160)), img.Set(k, 29, Col(255, 255, 160)), img.Set(2, k, Col(255, 255, 160)), img.Set(29, k, Col(255, 255, 160));
            Disc(img, 16, 13, 4, Col(20, 20, 20));
            double t[] = {13, 15, 19, 15, 20, 23, 12, 23};
            Polygon(img, t, 4, Col(20, 20, 20));
            Disc(img, 16, 13, 2.5, Col(255, 230, 120));
            return img;
        }
        case 837: {  // death splat, plain
            for (int k = 0; k < 14; ++k) {
                // Steps of 2.4 radians, about 137.5 degrees, are close to the golden angle, so the
                // blots spread round the centre without lining up.
                double a = k * 2.4, r = 4 + Hash(k, 1, 837) * 9;
                // The second argument of Hash keeps the distance and the size of a blot
                // independent, and the third is the picture's number. With no outside input, the
                // splat comes out the same each time.
                Disc(img, 16 + r * std::cos(a), 16 + r * std::sin(a), 1.5 + Hash(k, 2, 837) * 3, Col(150, 10, 10));
            }
            Disc(img, 16, 16, 6, Col(170, 14, 14));
            Disc(img, 14, 14, 2, Col(220, 60, 60));
            return img;
        }
        case 838: case 839: case 840: case 841: {  // acid, cold, electricity, fire
            if (n == 841) return DrawFire(3);
            if (n == 840) {
                double bolt[] = {18, 1, 9, 16, 15, 16, 11, 31, 24, 12, 17, 12, 22, 1};
                Polygon(img, bolt, 7, Col(255, 250, 140));
                Line(img, 18, 2, 11, 15, 1, Col(255, 255, 255));
                return img;
            }
            Rgba c = n == 838 ? Col(90, 220, 40) : Col(170, 220, 255);
            // Acid and cold share this loop: acid puts a blob at each point, cold draws a spike to
            // it from the centre. Passing n to Hash gives the two different layouts.
            for (int k = 0; k < 18; ++k) {
                double a = k * 2.1, r = 2 + Hash(k, 3, n) * 11;
                double x = 16 + r * std::cos(a), y = 16 + r * std::sin(a);
                if (n == 838) Disc(img, x, y, 1.5 + Hash(k, 4, n) * 3, Shade(c, 0.8 + Hash(k, 5, n) * 0.4));
                else Line(img, 16, 16, x, y, 1.4, Shade(c, 0.9 + Hash(k, 5, n) * 0.3));
            }
            if (n == 839) Disc(img, 16, 16, 3, Col(255, 255, 255));
            return img;
        }
        case 842: {  // teleport flash
            for (int k = 0; k < 12; ++k) {
                double a = k * M_PI / 6;
                // Even rays are two pixels wide and odd ones one, so thick and thin alternate
                // every 30 degrees.
                Line(img, 16, 16, 16 + 14 * std::cos(a), 16 + 14 * std::sin(a), k % 2 ? 1 : 2, Col(140, 200, 255));
            }
            Disc(img, 16, 16, 6, Col(200, 240, 255));
            Disc(img, 16, 16, 3, Col(255, 255, 255));
            return img;
        }
        case 847:  // darkness
            FillRect(img, 0, 0, 32, 32, Col(0, 0, 0));
            return img;
        case 858:  // palette selection
            // Bright outside and dark inside, so the selection shows on light tiles as well as
            // dark ones.
            Frame(img, 0, 0, 32, 32, Col(255, 230, 0), 2);
            Frame(img, 2, 2, 28, 28, Col(20, 20, 20));
            return img;
        case 859:  // grid frame of the tile picker
            // Just the right and bottom edges, so tiles set side by side are parted by one line
            // and not two.
            for (int k = 0; k < 32; ++k) img.Set(31, k, Col(10, 10, 10)), img.Set(k, 31, Col(10, 10, 10));
            return img;
        default: {
            // Spare interface pieces 843..846: small coloured gems.
            static const Rgba gems[4] = {Col(220, 40, 40), Col(40, 200, 60), Col(50, 110, 240), Col(240, 220, 50)};
            // 843 to 846 give red, green, blue and yellow. Any other number without a case also
            // lands here, and the mask keeps the index within 0 to 3: 860 gives 17 & 3 = 1, green.
            Rgba g = gems[(n - 843) & 3];
            double t[] = {16, 6, 25, 14, 16, 26, 7, 14};
            Polygon(img, t, 4, Col(20, 20, 20));
            double u[] = {16, 8, 23, 14, 16, 24, 9, 14};
            Polygon(img, u, 4, g);
            Disc(img, 14, 12, 1.5, Col(255, 255, 255));
            return img;
        }
    }
}

}  // namespace art
