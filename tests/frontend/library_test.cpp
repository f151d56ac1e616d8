// The library's books and the world map: navigation and the written content.
#include "frontend/library.h"

#include "front_fixture.h"
#include "frontend/front_text.h"

namespace {

using fronttest::FrontTest;

// Reads navigation back from the drawing trace, so a test can compare the whole sequence of pages
// with the keys it pressed.
class LibraryTest : public FrontTest {
protected:
    // The page numbers shown, in order ("0" for the contents page).
    std::vector<int> Pages() const {
        std::vector<int> out;
        for (const std::string& l : host->TraceLines()) {
            // The prefix is 13 characters long, so atoi starts just behind the opening quote and
            // stops at the closing one: text 449 80 "4" gives 4.
            if (l.rfind("text 449 80 \"", 0) == 0) out.push_back(std::atoi(l.c_str() + 13));
            if (l.find("text 80 100 ") == 0) out.push_back(0);
        }
        return out;
    }
};

TEST_F(LibraryTest, HistoryContentsChaptersAndDone) {
    // Chapter 2 opens page 4; DONE on a text page goes back to the contents;
    // a second DONE closes the book.
    ASSERT_TRUE(Run("press 2\npress N\npress N\npress N\npress D\npress 3\npress P\npress Escape\npress D\n",
                    [] { ReadBook(1, 3, 6); }));
    // The third N comes on page 6, the last, and adds no entry, so a key that goes nowhere draws
    // nothing. Escape on page 5 acts like DONE and gives the final 0.
    EXPECT_EQ(Pages(), (std::vector<int>{0, 4, 5, 6, 0, 6, 5, 0}));
}

TEST_F(LibraryTest, EndsOfABook) {
    // Book 5 has no contents: PREV on page 1 stays, NEXT on the last does nothing.
    ASSERT_TRUE(Run("press P\npress N\npress N\npress P\npress D\n", [] { ReadBook(5, 0, 2); }));
    // With no contents page to return to, one DONE closes the book from page 1.
    EXPECT_EQ(Pages(), (std::vector<int>{1, 2, 1}));
    EXPECT_TRUE(Traced("\"Sanctuary, Life\""));  // rune 20, the last one shown
    // PREV from page 1 of a book with contents goes to the contents.
    ASSERT_TRUE(Run("press 1\npress P\npress D\n", [] { ReadBook(2, 8, 8); }));
    EXPECT_EQ(Pages(), (std::vector<int>{0, 1, 0}));
}

TEST_F(LibraryTest, SelectionOpensEachBook) {
    ASSERT_TRUE(Run("press A\npress D\npress B\npress D\npress N\npress 8\npress D\npress D\n"
                    "press R\npress D\npress G\npress Escape\npress Escape\n",
                    [] { ShowLibrary(); }));
    // One draw on opening and one after each of the five books is closed. The last Escape leaves
    // the selection itself and adds none.
    EXPECT_EQ(Count("\"Library Selection:\""), 6);
    // A and B show just their contents, N gives 0, 8, 0 and so needs two DONEs, and R and G open
    // straight on page 1.
    EXPECT_EQ(Pages(), (std::vector<int>{0, 0, 0, 8, 0, 1, 1}));
    EXPECT_TRUE(Traced("\"Nations and Rulers\""));
}

TEST_F(LibraryTest, WorldMapLayers) {
    ASSERT_TRUE(Run("press G\npress F\npress C\npress B\npress D\n", [] { ShowWorldMap(); }));
    // The layer on opening, then one for each of G, F, C and B, which ends where it began.
    const int layers[] = {1, 2, 3, 4, 1};
    int at = 0;
    for (int layer : layers) {
        const MapLabel& first = WorldMapLayer(layer).front();
        at = Find("\"" + first.name + "\"", at);
        ASSERT_GE(at, 0) << layer;
        // Stepping past the hit makes the next search start behind it, so the final 1 needs a
        // fresh draw and cannot match the opening one.
        ++at;
    }
    ASSERT_TRUE(Run("press Escape\n", [] { ShowWorldMap(); }));
}

TEST(FrontText, QuotationsFitTheFarewellScreen) {
    const std::vector<Quotation>& q = Quotations();
    ASSERT_EQ(q.size(), 26u);
    for (const Quotation& one : q) {
        ASSERT_GE(one.lines.size(), 2u);
        ASSERT_LE(one.lines.size(), 4u);
        EXPECT_EQ(one.lines.back().find("   - "), 0u) << one.lines.back();
        // Reckons 10 pixels a letter on a screen 640 wide: a quotation at x 100 has room for 54
        // letters.
        for (const std::string& l : one.lines) EXPECT_LE(one.x + 10 * static_cast<int>(l.size()), 640) << l;
    }
}

TEST(FrontText, CreditsAndMapLabels) {
    const std::vector<std::string>& c = CreditLines();
    ASSERT_EQ(c.size(), 9u);
    for (const std::string& l : c) {
        EXPECT_FALSE(l.empty());
        // Credits start at x 300 with 6 pixels a letter, so 56 letters (636) fit and 57 (642) do
        // not.
        EXPECT_LE(300 + 6 * static_cast<int>(l.size()), 640) << l;
    }
    const size_t counts[] = {11, 13, 4, 14};
    for (int layer = 1; layer <= 4; ++layer) {
        EXPECT_EQ(WorldMapLayer(layer).size(), counts[layer - 1]) << layer;
        for (const MapLabel& l : WorldMapLayer(layer)) {
            EXPECT_LE(l.x + 6 * static_cast<int>(l.name.size()), 640) << l.name;
            EXPECT_LT(l.y, 440) << l.name;  // above the layer words
        }
    }
}

TEST(FrontText, BooksParseAndFitTheirPages) {
    EXPECT_EQ(FrontTextErrors(), std::vector<std::string>{});
    struct Shape {
        int book, chapters, pages;
    } shapes[] = {{1, 3, 6}, {2, 8, 8}, {4, 0, 3}, {5, 0, 2}};
    for (const Shape& s : shapes) {
        const BookText& b = LibraryBook(s.book);
        EXPECT_EQ(static_cast<int>(b.chapters.size()), s.chapters) << s.book;
        // Pages are numbered from 1 and slot 0 comes on top, hence the extra one. The assertion
        // also guards the indexing below.
        ASSERT_EQ(static_cast<int>(b.pages.size()), s.pages + 1) << s.book;
        for (int p = 1; p <= s.pages; ++p) {
            const BookPage& page = b.pages[static_cast<size_t>(p)];
            EXPECT_FALSE(page.heading.empty()) << s.book << " " << p;
            for (const PageItem& it : page.items) {
                if (it.kind != PageItem::kText) continue;
                // A text at x 80 must end by 320, which leaves it 40 letters of 6 pixels.
                const int right = it.x < 330 ? 320 : 600;  // the halves of the open book
                EXPECT_LE(it.x + 6 * static_cast<int>(it.text.size()), right) << it.text;
                EXPECT_LT(it.y, 355) << it.text;  // above PREV NEXT DONE
            }
        }
    }
}

TEST(FrontText, ParserReportsItsErrors) {
    std::vector<std::string> errors;
    std::vector<BookText> books = ParseLibrary("@page 1\n@book 9\n@book 1\n@page 1\nstray\n@at 1 2\nok\n@frob\n", &errors);
    ASSERT_EQ(errors.size(), 4u);
    EXPECT_EQ(errors[0], "line 1: @page outside a book");
    EXPECT_EQ(errors[1], "line 2: bad book number");
    EXPECT_EQ(errors[2], "line 5: text outside an @at block");
    EXPECT_EQ(errors[3], "line 8: unknown @frob");
    ASSERT_EQ(books[1].pages.size(), 2u);
    ASSERT_EQ(books[1].pages[1].items.size(), 1u);
    EXPECT_EQ(books[1].pages[1].items[0].text, "ok");
}

}  // namespace
