/*
 * Turns the local clock into a date, compares it with the date of the last bonus and moves the
 * streak on, restarts it or leaves it alone. init formats the clock as text and parses it with the
 * reader used for the stored value, so both sides compare as whole civil days and the time of day
 * plays no part. The record is written just when the day check asks for it.
 */
#include "menus/DailyBonus.h"

#include <cstdlib>

#include "core/GameData.h"
#include "platform/native/Native.h"

namespace wok {

namespace {

bool validDate(CivilDate d) {
    if (d.year < 1 || d.month < 1 || d.month > 12 || d.day < 1) return false;
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (d.year % 4 == 0 && d.year % 100 != 0) || d.year % 400 == 0;
    const int most = kDays[d.month - 1] + (d.month == 2 && leap ? 1 : 0);
    return d.day <= most;
}

}  // namespace

std::optional<CivilDate> readBonusDate(const nlohmann::json& currTime) {
    if (!currTime.is_string()) return std::nullopt;
    const std::string& s = currTime.get_ref<const std::string&>();
    int nums[3];
    size_t i = 0;
    for (int& n : nums) {
        while (i < s.size() && s[i] == ' ') ++i;
        // At most nine digits go into one number, so the value always fits an int.
        const size_t start = i;
        while (i < s.size() && i - start < 9 && s[i] >= '0' && s[i] <= '9') ++i;
        if (i == start) return std::nullopt;
        n = std::atoi(s.substr(start, i - start).c_str());
        // The three numbers are separated by blanks.
        if (&n != &nums[2] && (i >= s.size() || s[i] != ' ')) return std::nullopt;
    }
    const CivilDate d{nums[0], nums[1], nums[2]};
    if (!validDate(d)) return std::nullopt;
    return d;
}

int64_t civilDays(CivilDate d) {
    // Days from civil, after H. Hinnant's public-domain algorithm.
    const int64_t y = d.year - (d.month <= 2 ? 1 : 0);
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t mp = (d.month + 9) % 12;
    // For 1970-01-01, y is 1969, era 4, yoe 369, doy 306 and doe 135080, so 584388 + 135080 -
    // 719468 gives 0.
    const int64_t doy = (153 * mp + 2) / 5 + d.day - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

DayCheck checkBonusDay(const nlohmann::json& stored, int streak, CivilDate today) {
    const int64_t now = civilDays(today);
    const auto last = readBonusDate(stored);
    // With day 3 stored on 2027 01 31, 2027 02 01 gives a difference of 1 and day 4, while 2027 02
    // 02 gives 2 and starts again at day 1.
    const int64_t d = last ? now - civilDays(*last) : 1;
    // A stored date after today (the clock was set back) reads as the same day.
    if (d <= 0) return {last && d < 0 ? BonusDay::clockBack : BonusDay::same, 0, false};
    if (d == 1) return {BonusDay::next, streak + 1, true};
    return {BonusDay::missed, 1, true};
}

void DailyBonus::init(std::function<void(int day)> onBonus, std::function<void()> onSameDay) {
    const int64_t now = native_.nowEpochSeconds();
    const std::string stamp = native_.formatTime(kTimeFormat, now);
    const auto today = readBonusDate(stamp);
    if (!today) return;  // the platform's clock gave no date: no bonus, nothing stored
    const DailyBonusRecord& rec = data_.getDailyBonus();
    const DayCheck c = checkBonusDay(rec.curr_time, rec.day, *today);
    if (!c.store) {
        if (onSameDay) onSameDay();
        return;
    }
    // The check is finished before the record changes, and the save comes before onBonus, so the
    // callback runs with the new day already stored.
    data_.setDailyBonus("curr_time", stamp);
    data_.setDailyBonus("day", c.day);
    data_.save();
    if (onBonus) onBonus(c.day);
}

}  // namespace wok
