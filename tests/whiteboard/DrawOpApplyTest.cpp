/*
 * Compares the pixels a received drawing operation paints with those the sender's own tool left,
 * and pins down the geometry of single operations. In the round trip a tool draws on the sender's
 * board and returns a DrawOp, Transmitted passes it through the codec, and DrawOpApply::Apply
 * paints the decoded result on a second board. Other tests feed hand-written payloads or point
 * lists straight to the receiving side. BoardPixels is a snapshot, so a starting state has to be
 * captured before the operation runs. Bounds are half-open: right and bottom lie one past the last
 * painted pixel.
 */
#include "whiteboard/DrawOpApply.h"

#include "framework/window/UApplication.h"
#include "tests/whiteboard/BoardPixels.h"
#include "tests/whiteboard/SenderTools.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <utility>

namespace {

using Bytes = std::vector<uint8_t>;
using DrawOpCodec::DecodeResult;

// Colours as the board gives them back: each component's low byte repeats its high byte.
constexpr Colour blue{0x1010, 0x2020, 0xF0F0};
constexpr Colour green{0x0000, 0x8080, 0x0000};

// The same picture on both boards before the operation, so fills and moves have something to
// work on: a black outline with a blue bar across it.
void DrawScene(WhiteboardImage& board)
{
    board.DrawRectangle({100, 100, 200, 180}, shapeMode_ClosedFrame, 2, Colours::Black);
    // The bar crosses both sides of the outline and splits its inside in two: one area above row
    // 130 and one from row 140 down. The fill tests depend on that split.
    board.DrawRectangle({60, 130, 260, 140}, shapeMode_Fill, 1, blue);
}

// Encodes and decodes without a network. The checks are EXPECT because gtest's ASSERT macros
// cannot be used in a function that returns a value, so after a failure the test still goes on
// with whatever was decoded.
ReceivedOp Transmitted(const DrawOp& sent)
{
    DrawOpCodec::Payload payload;
    EXPECT_TRUE(DrawOpCodec::Encode(sent, payload));
    ReceivedOp received;
    // The operation's code is not part of the payload; it is handed over beside the bytes as a
    // 16-bit number.
    EXPECT_EQ(DrawOpCodec::Decode(uint16_t(sent.code), payload.bytes, payload.length, received),
              DecodeResult::Decoded);
    return received;
}

// Two boards that start out identical, so a difference after Send can come only from the operation
// itself.
struct Boards
{
    Boards()
    {
        DrawScene(sender);
        DrawScene(receiver);
    }

    // The sender's tool draws and hands over its operation; the receiver applies the message.
    ReceivedOp Send(const std::function<DrawOp(WhiteboardImage&)>& tool)
    {
        // The tool has to run first: it paints the sender's board and its return value is the
        // operation to transmit.
        ReceivedOp received = Transmitted(tool(sender));
        DrawOpApply::Apply(receiver, received);
        return received;
    }

    WhiteboardImage sender;
    WhiteboardImage receiver;
};

// The tool both draws on the board it is given and returns the operation describing what it drew.
struct RoundTripCase
{
    const char* name;
    std::function<DrawOp(WhiteboardImage&)> tool;
};

// The lambdas that use wiggle or a loop variable capture by value, because they run after this
// function has returned and its locals are gone.
std::vector<RoundTripCase> RoundTripCases()
{
    using namespace SenderTools;
    // The first point is given twice, as in the other strokes here. A spray paints from the second
    // point on, so without the repeat the starting position would get no dots.
    std::vector<Point> wiggle = {{20, 30}, {20, 30}, {60, 45}, {61, 90}, {150, 95}, {120, 20}};
    std::vector<RoundTripCase> cases;
    // The width sent is the pen index plus one, so these six cases cover widths 1 to 6.
    for (int32_t penIndex = 0; penIndex <= 5; ++penIndex)
        cases.push_back({"pencil", [=](WhiteboardImage& board) {
                             return Pencil(board, wiggle, penIndex, blue);
                         }});
    // A click is two equal points, since a stroke of a single point draws nothing.
    cases.push_back({"pencil click", [](WhiteboardImage& board) {
                         return Pencil(board, {{70, 70}, {70, 70}}, 4, blue);
                     }});
    cases.push_back({"pencil off the left edge", [](WhiteboardImage& board) {
                         return Pencil(board, {{-5, 10}, {-5, 10}, {-5, 300}, {30, 310}}, 5, blue);
                     }});
    cases.push_back({"eraser", [=](WhiteboardImage& board) { return Eraser(board, wiggle); }});
    // Shapes 0 to 17 are the ones that draw; 18 and above are covered by
    // UnknownBrushShapesDrawNothing.
    for (uint8_t shape = 0; shape < 18; ++shape)
        cases.push_back(
            {"brush", [=](WhiteboardImage& board) { return Brush(board, wiggle, shape, green); }});
    // Both boards can show the same dots only if the receiver replays them from the seed, so a
    // negative seed also checks that its sign survives the message.
    cases.push_back({"spray", [=](WhiteboardImage& board) {
                         return Spray(board, wiggle, -123456789, 10, 10, green);
                     }});
    // Radius and flow take one byte each in the message, so 255 is the largest value either can
    // have.
    cases.push_back({"spray click, wide and dense", [](WhiteboardImage& board) {
                         return Spray(board, {{150, 150}, {150, 150}}, 77, 255, 255, green);
                     }});
    for (int32_t penIndex : {0, 3, 5})
        cases.push_back({"line", [=](WhiteboardImage& board) {
                             return Line(board, {300, 20}, {30, 250}, penIndex, green);
                         }});
    cases.push_back({"line to the left of the board", [](WhiteboardImage& board) {
                         return Line(board, {-30, 200}, {40, 210}, 5, green);
                     }});
    for (int32_t fillMode : {0, 1})
        cases.push_back({"polygon", [=](WhiteboardImage& board) {
                             return Polygon(board, {{30, 30}, {300, 60}, {200, 350}, {40, 200}},
                                            fillMode, 4, green);
                         }});
    // The point (150, 110) lies above the bar, in the upper of the two areas inside the outline.
    cases.push_back({"fill inside the outline", [](WhiteboardImage& board) {
                         return Fill(board, {150, 110}, green);
                     }});
    cases.push_back({"fill outside the outline", [](WhiteboardImage& board) {
                         return Fill(board, {5, 5}, green);
                     }});
    // The source square holds the outline's top left corner and a piece of the bar. It is 61
    // pixels wide, so at (250, 200) it ends at 311 and 261, clear of where it came from.
    cases.push_back({"move", [](WhiteboardImage& board) {
                         return Move(board, {90, 90, 151, 151}, {250, 200});
                     }});
    // The destination covers 110 to 171 across and 70 to 131 down, which shares columns 110 to 150
    // and rows 90 to 130 with the source.
    cases.push_back({"overlapping move", [](WhiteboardImage& board) {
                         return Move(board, {90, 90, 151, 151}, {110, 70});
                     }});
    // The square would reach from 370 to 431 across and from -20 to 41 down, so on a 400-pixel
    // board 30 columns and 41 rows of it remain visible.
    cases.push_back({"move partly off the board", [](WhiteboardImage& board) {
                         return Move(board, {90, 90, 151, 151}, {370, -20});
                     }});
    cases.push_back({"erase", [](WhiteboardImage& board) { return EraseBoard(board); }});
    return cases;
}

TEST(DrawOpApply, AReceiverDrawsExactlyWhatTheSenderDrew)
{
    for (const RoundTripCase& c : RoundTripCases()) {
        Boards boards;
        // Taken before Send, while the receiver still shows the bare scene.
        BoardPixels before(boards.receiver);
        boards.Send(c.tool);
        BoardPixels sent(boards.sender);
        BoardPixels received(boards.receiver);
        EXPECT_EQ(received.Differences(sent), 0) << c.name;
        // Two boards on which nothing was drawn would also be equal, so the receiver must differ
        // from its starting state as well.
        EXPECT_GT(received.Differences(before), 0) << c.name << " drew nothing";
    }
}

// Rectangles and ovals are absent from RoundTripCases because the two sides differ here: the
// received shape reaches one pixel further right and down than the one the sender's tool drew.
TEST(DrawOpApply, AReceivedRectangleOrOvalIsOnePixelWiderAndTaller)
{
    for (int32_t code : {tool_Rectangle, tool_Oval}) {
        for (int32_t fillMode : {0, 1}) {
            for (int32_t penIndex : {0, 3}) {
                WhiteboardImage sender, receiver;
                DrawOp sent = SenderTools::Shape(sender, code, {150, 120}, {40, 30}, fillMode,
                                                 penIndex, blue);
                DrawOpApply::Apply(receiver, Transmitted(sent));
                Rect drawn = BoardPixels(sender).InkBounds();
                Rect applied = BoardPixels(receiver).InkBounds();
                // The drag runs from (150, 120) to (40, 30) and includes both corner pixels, so
                // the right edge is 150 + 1 = 151 and the bottom 120 + 1 = 121.
                EXPECT_EQ(drawn, (Rect{40, 30, 151, 121})) << code;
                EXPECT_EQ(applied, (Rect{40, 30, 152, 122}))
                    << code << " fill " << fillMode << " pen " << penIndex;
            }
        }
    }
}

TEST(DrawOpApply, ARectangleGivenBackwardsDrawsTheOrderedShape)
{
    WhiteboardImage ordered, backwards;
    ReceivedOp op;
    // Fill mode 1, width 1, three colour bytes of zero for black and a padding byte, then left,
    // top, right and bottom as two bytes each: 6 + 8 = 14 bytes.
    Bytes forward = {1, 1, 0, 0, 0, 0, 0, 10, 0, 20, 0, 30, 0, 40};
    Bytes reversed = {1, 1, 0, 0, 0, 0, 0, 30, 0, 40, 0, 10, 0, 20};
    ASSERT_EQ(DrawOpCodec::Decode(tool_Rectangle, forward.data(), 14, op), DecodeResult::Decoded);
    DrawOpApply::Apply(ordered, op);
    // The same op is decoded into again. The ASSERT stops the test on a refusal, since a leftover
    // forward rectangle could otherwise be drawn and pass the comparison.
    ASSERT_EQ(DrawOpCodec::Decode(tool_Rectangle, reversed.data(), 14, op), DecodeResult::Decoded);
    DrawOpApply::Apply(backwards, op);
    EXPECT_EQ(BoardPixels(backwards), BoardPixels(ordered));
    // The corner sent as (30, 40) is itself painted, which puts the bounds at 31 and 41.
    EXPECT_EQ(BoardPixels(backwards).InkBounds(), (Rect{10, 20, 31, 41}));
}

// The dots one step makes, drawn straight from the generator: seed, then horizontal and
// vertical offsets for each dot.
std::set<std::pair<int32_t, int32_t>> GeneratorDots(uint32_t seed, Point point, int32_t radius,
                                                    int32_t flow)
{
    std::set<std::pair<int32_t, int32_t>> dots;
    // Reseeding restarts the sequence, so the result does not depend on random numbers drawn
    // earlier.
    UApplication::SetRandomSeed(seed);
    for (int32_t i = 0; i < flow; ++i) {
        // The horizontal offset has to be drawn first and in its own statement. Swapping the two
        // calls, or making them arguments of one call, could pair the numbers differently and give
        // other dots.
        int32_t dx = UApplication::Random(-radius, radius);
        int32_t dy = UApplication::Random(-radius, radius);
        dots.insert({point.h + dx, point.v + dy});
    }
    return dots;
}

// The point at index i is sprayed with seed + 300 * i, starting at index 1: here 1300 for the
// second point and 1600 for the third.
TEST(DrawOpApply, SpraysPointsOneOnwardWithSeedsThreeHundredApart)
{
    constexpr int32_t seed = 1000;
    // The last two points are 200 pixels apart, so with a radius of 10 their dots cannot mix.
    std::vector<Point> points = {{100, 100}, {100, 100}, {300, 300}};
    WhiteboardImage receiver;
    DrawOpApply::ApplySpray(receiver, seed, green, 10, 40, points.data(), 3);

    auto expected = GeneratorDots(300 + seed, points[1], 10, 40);
    auto second = GeneratorDots(600 + seed, points[2], 10, 40);
    expected.insert(second.begin(), second.end());
    BoardPixels board(receiver);
    int32_t painted = 0;
    for (int32_t y = 0; y < whiteboardHeight; ++y)
        for (int32_t x = 0; x < whiteboardWidth; ++x)
            if (board.At(x, y) == green) {
                ++painted;
                // The check goes one way: a painted pixel must be a generated dot, but a generated
                // dot outside the circle may stay unpainted.
                EXPECT_TRUE(expected.count({x, y})) << x << ", " << y;
            }
    // About a fifth of the square's dots fall outside the circle.
    EXPECT_GT(painted, int32_t(expected.size()) / 2);
}

TEST(DrawOpApply, ASprayOfRadiusOneStaysWithinOnePixel)
{
    WhiteboardImage board;
    Point points[] = {{200, 200}, {200, 200}};
    DrawOpApply::ApplySpray(board, 5, green, 1, 255, points, 2);
    Rect ink = BoardPixels(board).InkBounds();
    // Offsets of -1 to 1 around 200 allow columns and rows 199 to 201, hence a right and bottom
    // bound of at most 202.
    EXPECT_GE(ink.left, 199);
    EXPECT_GE(ink.top, 199);
    EXPECT_LE(ink.right, 202);
    EXPECT_LE(ink.bottom, 202);
    EXPECT_FALSE(ink.right <= ink.left);
}

TEST(DrawOpApply, ABrushStrokeOfShapeThirteenStampsSixPixelCircles)
{
    WhiteboardImage board;
    Point points[] = {{50, 50}, {50, 50}, {100, 60}};
    DrawOpApply::ApplyBrush(board, 13, blue, points, 3);
    BoardPixels pixels(board);
    // The stamp reaches 3 pixels each way: 50 - 3 = 47 at the first point, 100 + 3 = 103 and 60 +
    // 3 = 63 at the last.
    EXPECT_EQ(pixels.InkBounds(), (Rect{47, 47, 103, 63}));
    // A circle, not a square: the corners of the stamp's square stay white.
    EXPECT_EQ(pixels.At(47, 47), Colours::White);
    EXPECT_EQ(pixels.At(50, 50), blue);
}

TEST(DrawOpApply, UnknownBrushShapesDrawNothing)
{
    WhiteboardImage board;
    Point points[] = {{50, 50}, {50, 50}};
    // The shape arrives as a byte, so values up to 255 are possible; 18 is the first one past the
    // known shapes.
    for (int shape : {18, 200, 255})
        DrawOpApply::ApplyBrush(board, uint8_t(shape), blue, points, 2);
    EXPECT_EQ(BoardPixels(board).InkBounds(), Rect{});
}

TEST(DrawOpApply, TheEraserIsWhiteAndSixteenPixelsWide)
{
    WhiteboardImage board;
    // White strokes cannot be seen on a white board, so the board is blackened before the
    // snapshot.
    board.DrawRectangle(WhiteboardImage::bounds, shapeMode_Fill, 1, Colours::Black);
    BoardPixels before(board);
    Point points[] = {{50, 100}, {50, 100}, {150, 100}};
    DrawOpApply::ApplyEraser(board, points, 3);
    BoardPixels after(board);
    Rect erased = after.ChangedBounds(before);
    // The stroke is horizontal, so the height of the changed area is the eraser's width.
    EXPECT_EQ(erased.bottom - erased.top, 16);
    EXPECT_EQ(after.At(100, 100), Colours::White);
}

// Strokes are drawn from the second point on, so a count of 1 or 0 leaves nothing to do.
TEST(DrawOpApply, AStrokeOfOnePointOrNoneDrawsNothing)
{
    WhiteboardImage board;
    Point point{100, 100};
    DrawOpApply::ApplyPencil(board, 6, blue, &point, 1);
    DrawOpApply::ApplyEraser(board, &point, 0);
    DrawOpApply::ApplySpray(board, 1, blue, 10, 10, &point, 1);
    EXPECT_EQ(BoardPixels(board).InkBounds(), Rect{});
}

TEST(DrawOpApply, ANegativeCoordinateIsDrawnLeftOfTheBoard)
{
    WhiteboardImage board;
    ReceivedOp op;
    // A one-pixel line from (-5, 20) to (50, 20).
    Bytes bytes = {1, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFB, 0, 20, 0, 50, 0, 20};
    ASSERT_EQ(DrawOpCodec::Decode(tool_Pencil, bytes.data(), uint32_t(bytes.size()), op),
              DecodeResult::Decoded);
    DrawOpApply::Apply(board, op);
    // The part left of column 0 is cut off, and the line stops before its end column: the last
    // painted one is 49.
    EXPECT_EQ(BoardPixels(board).InkBounds(), (Rect{0, 20, 50, 21}));
}

TEST(DrawOpApply, AMovedSelectionLeavesWhiteWhereItCameFrom)
{
    WhiteboardImage board;
    board.DrawRectangle({10, 10, 21, 21}, shapeMode_Fill, 1, blue);
    // The green patch sits off centre, so a mirrored or shifted copy would not match.
    board.DrawRectangle({12, 12, 15, 15}, shapeMode_Fill, 1, green);
    BoardPixels before(board);
    DrawOpApply::ApplyMove(board, {10, 10, 21, 21}, {40, 10});
    BoardPixels after(board);
    for (int32_t y = 10; y < 21; ++y)
        for (int32_t x = 10; x < 21; ++x) {
            EXPECT_EQ(after.At(x + 30, y), before.At(x, y));
            EXPECT_EQ(after.At(x, y), Colours::White);
        }
    EXPECT_EQ(after.InkBounds(), (Rect{40, 10, 51, 21}));
}

TEST(DrawOpApply, AnOverlappingMoveKeepsTheWholeSelection)
{
    WhiteboardImage board;
    // One-pixel stripes on even columns, moved by an odd distance of 5, land on the gaps. Reading
    // a source pixel that the move had already overwritten would therefore show up.
    for (int32_t x = 10; x < 30; x += 2)
        board.DrawRectangle({x, 10, x + 1, 30}, shapeMode_Fill, 1, blue);
    BoardPixels before(board);
    DrawOpApply::ApplyMove(board, {10, 10, 30, 30}, {15, 13});
    BoardPixels after(board);
    for (int32_t y = 10; y < 30; ++y)
        for (int32_t x = 10; x < 30; ++x)
            EXPECT_EQ(after.At(x + 5, y + 3), before.At(x, y)) << x << ", " << y;
    // The last stripe is in column 28 and moves to 33, so the right bound is 34 although the
    // selection itself ends at 35.
    EXPECT_EQ(after.InkBounds(), (Rect{15, 13, 34, 33}));
}

// Source and destination coincide here, so clearing the source after copying would wipe the
// selection.
TEST(DrawOpApply, AnUnmovedSelectionChangesNothing)
{
    WhiteboardImage board;
    DrawScene(board);
    BoardPixels before(board);
    DrawOpApply::ApplyMove(board, {90, 90, 151, 151}, {90, 90});
    EXPECT_EQ(BoardPixels(board), before);
}

TEST(DrawOpApply, FillingAClosedOutlinePaintsOnlyItsInside)
{
    WhiteboardImage board;
    DrawScene(board);
    DrawOpApply::ApplyFill(board, green, {150, 110});
    BoardPixels pixels(board);
    EXPECT_EQ(pixels.At(150, 110), green);
    EXPECT_EQ(pixels.At(150, 170), Colours::White); // below the bar, its own area
    EXPECT_EQ(pixels.At(50, 50), Colours::White);
    // The two-pixel frame lies inside its rectangle, so green starts at 102 and ends at 198; the
    // bar stops it at row 130.
    EXPECT_EQ(pixels.BoundsWhere([&](int32_t x, int32_t y) { return pixels.At(x, y) == green; }),
              (Rect{102, 102, 198, 130}));
}

TEST(DrawOpApply, ErasingLeavesTheBoardWhite)
{
    WhiteboardImage board;
    DrawScene(board);
    DrawOpApply::ApplyErase(board);
    EXPECT_EQ(BoardPixels(board).InkBounds(), Rect{});
}

// Holds raw message bytes instead of a DrawOp, so widths and radii outside the sender's range of
// pens can be tried.
struct RedrawCase
{
    std::string name;
    uint16_t code;
    Bytes payload;
};

// Appends each point as x then y, high byte first: 300 becomes 0x01, 0x2C. The header is taken by
// value, so the caller's copy stays as it was.
Bytes WithPoints(Bytes header, std::initializer_list<Point> points)
{
    for (const Point& point : points)
        header.insert(header.end(), {uint8_t(point.h >> 8), uint8_t(point.h), uint8_t(point.v >> 8),
                                     uint8_t(point.v)});
    return header;
}

std::vector<RedrawCase> RedrawCases()
{
    std::vector<RedrawCase> cases;
    // One step runs down to the right and the next down to the left, so the stroke's extremes lie
    // on different points.
    auto diagonal = {Point{100, 100}, Point{100, 100}, Point{140, 170}, Point{60, 200}};
    // Odd and even widths sit side by side because the margin uses a halved width, where rounding
    // could lose a pixel.
    for (uint8_t width : {1, 2, 5, 6, 7, 40, 41})
        cases.push_back({"pencil " + std::to_string(width), tool_Pencil,
                         WithPoints({width, 0, 0, 0, 0, 0, 0, 0}, diagonal)});
    cases.push_back({"eraser", tool_Eraser, WithPoints({}, diagonal)});
    for (uint8_t shape = 0; shape < 18; ++shape)
        cases.push_back({"brush " + std::to_string(shape), tool_Brush,
                         WithPoints({shape, 0, 0, 0, 0, 0, 0, 0}, diagonal)});
    // A flow of 255 scatters many dots, which makes it likely that some fall near the edge of the
    // radius.
    for (uint8_t radius : {1, 2, 10, 60})
        cases.push_back({"spray " + std::to_string(radius), tool_Spray,
                         WithPoints({0, 0, 0, 9, 0, 0, 0, 0, radius, 255, 0, 0}, diagonal)});
    for (uint8_t width : {1, 4, 6, 7, 30, 31})
        for (uint8_t fillMode : {0, 1}) {
            cases.push_back({"rectangle " + std::to_string(width),
                             tool_Rectangle,
                             {fillMode, width, 0, 0, 0, 0, 0, 50, 0, 60, 0, 90, 0, 120}});
            cases.push_back({"oval " + std::to_string(width),
                             tool_Oval,
                             {fillMode, width, 0, 0, 0, 0, 0, 50, 0, 60, 0, 90, 0, 120}});
            cases.push_back({"polygon " + std::to_string(width), tool_Polygon,
                             WithPoints({fillMode, width, 0, 0, 0, 0, 0, 0}, diagonal)});
        }
    // The ends give a line down to the right, one down to the left, a vertical one and a
    // horizontal one.
    for (uint8_t width : {1, 2, 3, 6, 7, 9})
        for (Point end : {Point{200, 230}, Point{40, 230}, Point{100, 300}, Point{250, 100}})
            cases.push_back({"line " + std::to_string(width), tool_Line,
                             WithPoints({width, 0, 0, 0, 0, 0}, {Point{100, 100}, end})});
    cases.push_back({"move", tool_Select, WithPoints({0, 90, 0, 90, 0, 151, 0, 151}, {{300, 5}})});
    cases.push_back({"fill", tool_Fill, WithPoints({0, 0, 0, 0}, {{150, 110}})});
    return cases;
}

// The redraw rectangle may be larger than needed but not smaller, or changed pixels would be left
// out of the area to repaint.
TEST(DrawOpApply, TheRedrawRectangleHoldsEveryPixelTheOperationChanged)
{
    for (const RedrawCase& c : RedrawCases()) {
        WhiteboardImage board;
        DrawScene(board);
        // The eraser paints white and would change little on the mostly white scene.
        if (c.code == tool_Eraser)
            board.DrawRectangle(WhiteboardImage::bounds, shapeMode_Fill, 1, Colours::Black);
        BoardPixels before(board);
        ReceivedOp op;
        ASSERT_EQ(DrawOpCodec::Decode(c.code, c.payload.data(), uint32_t(c.payload.size()), op),
                  DecodeResult::Decoded)
            << c.name;
        DrawOpApply::Apply(board, op);
        Rect changed = BoardPixels(board).ChangedBounds(before);
        // An empty change would fit into any rectangle and prove nothing.
        ASSERT_FALSE(changed.right <= changed.left) << c.name << " changed nothing";
        EXPECT_TRUE(changed.left >= op.redraw.left && changed.top >= op.redraw.top &&
                    changed.right <= op.redraw.right && changed.bottom <= op.redraw.bottom)
            << c.name;
    }
}

} // namespace
