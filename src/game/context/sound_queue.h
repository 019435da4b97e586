#pragma once
// The sounds the board and the play scene ask for. The play scene plays them once a frame, in
// the order asked, so two sounds asked for in one frame both play. Where one sound stands for
// another, the request says which it replaces (RequestInstead).

#include <algorithm>
#include <array>
#include <initializer_list>
#include <optional>
#include <span>
#include <utility>
#include <vector>

/// What each sound tells the player.
enum class Sound {
    Paired,       // a pair, or a lone King, left the board
    Combo,        // a removal in a quick streak
    Bonus,        // a run of bonus frames paid out
    Hint,         // a hint marks a pair
    Reshuffle,    // the faces were dealt again
    GroupChange,  // another group became the current one
    Start,        // a level begins
    Completed,    // the level is cleared
    Mismatch,     // the second card of a pair did not match the first
};

/// One removal plays one sound, the last of these it asks for: a pair's (or streak's) sound
/// over the bonus frames' when the pair also ends a run, the bonus over a lone King's.
inline constexpr std::array<Sound, 3> kOneRemovalSounds{Sound::Paired, Sound::Combo, Sound::Bonus};

class SoundQueue {
public:
    void Request(Sound sound) { pending_.push_back(sound); }

    /// Asks for `sound` in place of any of `replaced` asked for and not played yet.
    void RequestInstead(Sound sound, std::span<const Sound> replaced) {
        // std::find, not std::ranges::find: the browser build's library has no ranges algorithms.
        std::erase_if(pending_,
                      [replaced](Sound s) { return std::find(replaced.begin(), replaced.end(), s) != replaced.end(); });
        pending_.push_back(sound);
    }
    void RequestInstead(Sound sound, std::initializer_list<Sound> replaced) {
        RequestInstead(sound, std::span<const Sound>(replaced.begin(), replaced.size()));
    }

    /// Every request not played yet, oldest first.
    const std::vector<Sound>& Pending() const { return pending_; }
    /// The request asked for last, if any waits.
    std::optional<Sound> Latest() const {
        return pending_.empty() ? std::nullopt : std::optional<Sound>(pending_.back());
    }

    /// Hands over every waiting request, oldest first, and empties the queue.
    std::vector<Sound> TakeAll() { return std::exchange(pending_, {}); }
    /// Drops all but the latest request.
    void KeepLatest() {
        if (pending_.size() > 1) pending_.erase(pending_.begin(), pending_.end() - 1);
    }
    void Clear() { pending_.clear(); }

private:
    std::vector<Sound> pending_;
};
