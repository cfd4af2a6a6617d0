#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "core/StageMapPort.h"

namespace wok {

class GameData;
class Native;

struct CivilDate {
    int year = 0, month = 0, day = 0;
};

// The date in a stored bonus time: the first three numbers of the text, whatever
// the time part looks like ("2027 01 01 1:05:09 PM"); nullopt for 0, other
// texts and impossible dates.
std::optional<CivilDate> readBonusDate(const nlohmann::json& currTime);
// Days since 1970-01-01 of a civil (proleptic Gregorian) date.
int64_t civilDays(CivilDate d);

enum class BonusDay { same, next, missed, clockBack };

// The outcome of one day check: what kind of day today is, the streak day to
// show (0 when none) and whether the record takes today's time and the day.
struct DayCheck {
    BonusDay kind = BonusDay::same;
    int day = 0;
    bool store = false;
};

// The day rule. `stored`: the record's curr_time; `streak`: its day; `today`:
// the local date now. Nothing readable counts as yesterday.
DayCheck checkBonusDay(const nlohmann::json& stored, int streak, CivilDate today);

// Decides, from the stored date of the last bonus day, whether today gives a
// bonus, and keeps the consecutive-day count in the player record.
class DailyBonus final : public DailyCheck {
public:
    // The time written into the record; only its date is read back.
    static constexpr const char* kTimeFormat = "%Y %m %d %H:%M:%S";

    DailyBonus(GameData& data, const Native& native) : data_(data), native_(native) {}
    // The day check: at most one of the two answers, onBonus with the streak day on a new bonus day.
    void init(std::function<void(int day)> onBonus, std::function<void()> onSameDay);
    void check(std::function<void(int day)> newDay, std::function<void()> sameDay) override {
        init(std::move(newDay), std::move(sameDay));
    }

private:
    GameData& data_;
    const Native& native_;
};

}  // namespace wok
