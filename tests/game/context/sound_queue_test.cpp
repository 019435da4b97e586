/*
 * Checks which sounds a SoundQueue still holds after a series of requests. Plain requests line up
 * in the order they were made, RequestInstead drops the listed sounds that are still pending
 * before adding its own, and KeepLatest cuts the queue down to its newest entry. The first test is
 * a table whose rows each fill a fresh queue through their own function; the queue is read before
 * TakeAll, because taking the sounds also empties it.
 */
#include "game/context/sound_queue.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(SoundQueueTest, KeepsEveryRequestInOrderUnlessOneStandsForAnother) {
    struct Case {
        const char* what;
        std::vector<Sound> expected;
        void (*ask)(SoundQueue&);
    };
    const Case cases[] = {
        {"unrelated sounds both wait",
         {Sound::GroupChange, Sound::Reshuffle},
         [](SoundQueue& q) {
             q.Request(Sound::GroupChange);
             q.Request(Sound::Reshuffle);
         }},
        {"a pair that ends a run: the pair's sound wins",
         {Sound::Paired},
         [](SoundQueue& q) {
             // Bonus is pending when Paired is asked for and belongs to the replaced set, so the
             // later request is the one left. The lone King row ends with the same two sounds
             // swapped and so expects Bonus.
             q.RequestInstead(Sound::Bonus, kOneRemovalSounds);
             q.RequestInstead(Sound::Paired, kOneRemovalSounds);
         }},
        {"a streak: the combo over the pair",
         {Sound::Combo},
         [](SoundQueue& q) {
             q.RequestInstead(Sound::Paired, kOneRemovalSounds);
             q.RequestInstead(Sound::Combo, kOneRemovalSounds);
         }},
        {"a lone King that ends a run: the bonus wins",
         {Sound::Bonus},
         [](SoundQueue& q) {
             q.RequestInstead(Sound::Paired, kOneRemovalSounds);
             q.RequestInstead(Sound::Bonus, kOneRemovalSounds);
         }},
        {"a hint in another group: over the group change, not the rest",
         {Sound::Start, Sound::Hint},
         [](SoundQueue& q) {
             q.Request(Sound::Start);
             q.Request(Sound::GroupChange);
             q.RequestInstead(Sound::Hint, {Sound::GroupChange});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SoundQueue queue;
        c.ask(queue);
        EXPECT_EQ(queue.Pending(), c.expected);
        // back() needs at least one element, so a row that expects an empty queue does not fit
        // this table.
        EXPECT_EQ(queue.Latest(), c.expected.back());
        EXPECT_EQ(queue.TakeAll(), c.expected);
        EXPECT_TRUE(queue.Pending().empty());
        EXPECT_EQ(queue.Latest(), std::nullopt);
    }
}

TEST(SoundQueueTest, KeepLatestDropsTheOlderRequests) {
    SoundQueue queue;
    queue.KeepLatest();
    EXPECT_TRUE(queue.Pending().empty());
    queue.Request(Sound::Hint);
    queue.Request(Sound::Start);
    queue.Request(Sound::Completed);
    queue.KeepLatest();
    EXPECT_EQ(queue.Pending(), std::vector<Sound>{Sound::Completed});
}

}  // namespace
