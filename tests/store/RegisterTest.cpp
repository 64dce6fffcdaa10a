/*
 * Exercises the point register, which keeps records in slots and a separate order array that lists
 * the slots by ascending number. Positions count from 1 and run in number order, while a slot is
 * where a record lies, so inserting, removing and renumbering rearrange positions rather than
 * records. A search supplies the position, and its negated result is what an insert expects. The
 * fixture stores each number in X as well, so that reading the list back also proves that record
 * and number stayed together.
 */
#include "StoreFixture.h"

#include <algorithm>
#include <vector>

using Numbers = std::vector<std::uint32_t>;

TEST_F(StoreTest, FindPointGivesPositionOrMinusInsertPosition) {
    // Positions start at 1, so even an insert at the very front gives -1 and can't be mistaken for
    // a found position. With 10, 20 and 30 present, 15 would go in at 2 and gives -2.
    EXPECT_EQ(store->findPoint(5), -1);  // empty register
    for (std::uint32_t n : {10u, 20u, 30u}) add(n);
    struct Case { std::uint32_t number; int expected; } cases[] = {
        {5, -1}, {10, 1}, {15, -2}, {20, 2}, {25, -3}, {30, 3}, {35, -4},
        {4000000000u, -4},  // above 2^31: compared unsigned
    };
    for (const Case& c : cases) EXPECT_EQ(store->findPoint(c.number), c.expected) << c.number;
}

TEST_F(StoreTest, InsertKeepsTheOrderAndTakesNewSlots) {
    for (std::uint32_t n : {50u, 10u, 4000000000u, 30u, 40u, 20u}) add(n);
    EXPECT_EQ(numbers(), (Numbers{10, 20, 30, 40, 50, 4000000000u}));
    EXPECT_EQ(store->slotCount, 6);
    // Slots in insertion order: 50->1, 10->2, 4e9->3, 30->4, 40->5, 20->6.
    const int expectedSlots[] = {2, 6, 4, 5, 1, 3};
    for (int p = 1; p <= 6; ++p) EXPECT_EQ(store->pointOrder[p], expectedSlots[p - 1]);
    EXPECT_EQ(store->projectModified, 1);
    EXPECT_EQ(store->registerNumberAt(2), 20u);
}

TEST_F(StoreTest, InsertRefusesAPositionOutsideTheRegister) {
    add(10);
    testing::internal::CaptureStderr();
    // With one point the valid insert positions are 1 and 2, the second being an append, so 0 and
    // 3 are the nearest wrong ones on either side. Capturing the error stream keeps any report out
    // of the test's output.
    EXPECT_EQ(store->insertPointAt(pointWith(5), 0), REGISTER_BAD_POSITION);
    EXPECT_EQ(store->insertPointAt(pointWith(50), 3), REGISTER_BAD_POSITION);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(numbers(), (Numbers{10}));
}

TEST_F(StoreTest, RemoveKeepsTheOrderAndIgnoresPositionsOutOfRange) {
    for (std::uint32_t n : {10u, 20u, 30u, 40u}) add(n);
    // The inserts have set the flag; it is cleared so that the refused removals can be seen to
    // leave it alone.
    store->projectModified = 0;
    EXPECT_FALSE(store->removePointAt(0));
    EXPECT_FALSE(store->removePointAt(5));
    EXPECT_EQ(store->projectModified, 0);
    EXPECT_EQ(numbers(), (Numbers{10, 20, 30, 40}));

    EXPECT_TRUE(store->removePointAt(2));
    EXPECT_EQ(numbers(), (Numbers{10, 30, 40}));
    EXPECT_EQ(store->slotCount, 4);  // the slot is not freed
    EXPECT_EQ(store->projectModified, 1);
    EXPECT_TRUE(store->removePointAt(3));
    EXPECT_EQ(numbers(), (Numbers{10, 30}));

    store->clearRegister();
    EXPECT_EQ(store->br_points, 0);
    EXPECT_EQ(store->findPoint(10), -1);
    add(7);
    EXPECT_EQ(numbers(), (Numbers{7}));
}

TEST_F(StoreTest, RenumberMovesThePointToItsNewPlace) {
    for (std::uint32_t n : {10u, 20u, 30u, 40u, 50u}) add(n);
    // The point editor's target position: the found position, or the insert
    // position less one when it lies after the point's own position.
    auto renumber = [&](int from, std::uint32_t newNumber) {
        // Renumbering 20 to 45 in 10, 20, 30, 40, 50 finds -5, and since 5 lies after position 2
        // the target becomes 4: taking 20 out moves the later points up by one. Renumbering 50 to
        // 5 finds -1, and 1 stays as it is.
        int t = store->findPoint(newNumber);
        if (t < 0) {
            t = -t;
            if (t > from) --t;
        }
        // The record is read before the move, because afterwards position from may belong to
        // another point.
        PointRecord r{};
        ASSERT_TRUE(store->getPointAt(from, r));
        ASSERT_TRUE(store->renumberPoint(newNumber, from, t));
        // keep X equal to the number so numbers() can follow the record
        r.X = newNumber;
        // The record still carries the old number, which does no harm: a replace keeps the number
        // already in the slot.
        ASSERT_TRUE(store->replacePointAt(r, t));
    };
    renumber(2, 45);  // 20 -> 45: moves down
    EXPECT_EQ(numbers(), (Numbers{10, 30, 40, 45, 50}));
    renumber(5, 5);   // 50 -> 5: moves up to the top
    EXPECT_EQ(numbers(), (Numbers{5, 10, 30, 40, 45}));
    renumber(3, 31);  // same place: only the number changes
    EXPECT_EQ(numbers(), (Numbers{5, 10, 31, 40, 45}));
    // Moving a point reuses its slot, so five points still take five slots after three
    // renumberings.
    EXPECT_EQ(store->slotCount, 5);
}

TEST_F(StoreTest, ReplaceKeepsTheSlotsNumber) {
    add(10);
    add(20);
    store->projectModified = 0;
    // The number 999 must be ignored. If it were stored, position 2 would hold a number that the
    // order of the register does not account for.
    PointRecord r = pointWith(999);
    r.X = 20.0;  // X stays consistent with the kept number
    r.H = 512.25;
    ASSERT_TRUE(store->replacePointAt(r, 2));
    PointRecord back{};
    ASSERT_TRUE(store->getPointAt(2, back));
    EXPECT_EQ(back.number, 20u);
    EXPECT_EQ(back.H, 512.25);
    EXPECT_EQ(store->projectModified, 1);
}

TEST_F(StoreTest, IndexCheckReportsAndLeavesTheDestinationAlone) {
    add(10);
    // 77 is a marker: finding it afterwards shows that the failed reads did not write to the
    // destination.
    PointRecord out = pointWith(77);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(store->getPointAt(2, out));
    EXPECT_FALSE(store->getPointAt(0, out));
    EXPECT_EQ(store->registerNumberAt(5), 0u);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(out.number, 77u);
    EXPECT_NE(err.find("PELOX("), std::string::npos) << err;
    // The condition is matched letter for letter, so rewording the check in the store breaks this
    // test. The file and line in the brackets are left open.
    EXPECT_NE(err.find("): FXASSERT(i > 0 && i <= br_points) failed.\n"), std::string::npos) << err;
}

TEST_F(StoreTest, SortRegisterIsStableAndUnsigned) {
    // Slots in import order; X tells the slot so equal numbers can be told apart.
    const std::uint32_t imported[] = {30, 10, 30, 3000000000u, 20, 10, 5, 3000000000u, 10, 25, 1, 30, 2};
    const int n = static_cast<int>(sizeof imported / sizeof imported[0]);
    for (int s = 1; s <= n; ++s) {
        store->points[s] = pointWith(imported[s - 1]);
        store->points[s].Y = s;
        store->pointOrder[s] = s;
    }
    // The slots were filled directly, as a bulk import does, so no insert has kept the counts or
    // the order. Both counts have to be set before the sort.
    store->br_points = store->slotCount = n;
    store->sortRegister();

    std::vector<int> expected(n);
    for (int s = 1; s <= n; ++s) expected[s - 1] = s;
    // The standard stable sort serves as the reference. Equal numbers keep their slot order: 10
    // gives slots 2, 6, 9 and 30 gives slots 1, 3, 12, while 3000000000 must come last, in slots 4
    // and 8.
    std::stable_sort(expected.begin(), expected.end(),
                     [&](int a, int b) { return imported[a - 1] < imported[b - 1]; });
    for (int p = 1; p <= n; ++p) EXPECT_EQ(store->pointOrder[p], expected[p - 1]) << "position " << p;
}

TEST_F(StoreTest, SortRegisterLeavesOnePointAlone) {
    add(10);
    store->sortRegister();
    EXPECT_EQ(numbers(), (Numbers{10}));
}

TEST_F(StoreTest, RegisterHoldsAtMost4001Points) {
    for (std::uint32_t n = 1; n <= MAXREGISTER; ++n)
        ASSERT_EQ(store->insertPointAt(pointWith(n * 10), static_cast<int>(n)), REGISTER_OK);
    // Position 1 is valid, so the refusal can only come from the full register.
    EXPECT_EQ(store->insertPointAt(pointWith(5), 1), REGISTER_FULL);
    EXPECT_EQ(store->br_points, MAXREGISTER);
    EXPECT_EQ(store->slotCount, MAXREGISTER);
    EXPECT_EQ(store->registerNumberAt(1), 10u);

    // A removed point's slot is reused only by packing the live points.
    ASSERT_TRUE(store->removePointAt(2));  // 20
    ASSERT_TRUE(store->removePointAt(1));  // 10
    // 3999 points are live but 4001 slots are used up, so this add can succeed only if the slots
    // of removed points are won back. The order has to survive that packing.
    add(15);
    add(25);
    EXPECT_LE(store->slotCount, MAXREGISTER);
    EXPECT_EQ(store->br_points, MAXREGISTER);
    const Numbers all = numbers();
    EXPECT_TRUE(std::is_sorted(all.begin(), all.end()));
    EXPECT_EQ(all[0], 15u);
    EXPECT_EQ(all[1], 25u);
    EXPECT_EQ(all[2], 30u);
    EXPECT_EQ(all.back(), 40010u);
    EXPECT_EQ(store->insertPointAt(pointWith(1), 1), REGISTER_FULL);
}

TEST_F(StoreTest, PointListAndSlotTexts) {
    add(123);
    add(makeRegisterNumber(1, 3, 45));
    // The class stands in brackets after each number. Both lines are 8 bytes long, which gives the
    // 16 checked below.
    EXPECT_EQ(store->pointListText(), " 123(0)\n\xF2\xF2" "45(3)\n");
    EXPECT_EQ(store->slotNumberText(2), "\xF2\xF2" "45");
    EXPECT_EQ(store->pointListText().size(), 16u);  // one byte a letter
}
