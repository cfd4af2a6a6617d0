#include <gtest/gtest.h>

#include "core/AppServices.h"
#include "platform/test/TestHost.h"

using namespace wok;

namespace {
struct CountingCheck final : DailyCheck {
    int runs = 0;
    int day = 3;
    void init(std::function<void(int)> onBonus, std::function<void()>) override {
        ++runs;
        if (onBonus) onBonus(day);
    }
};
}  // namespace

TEST(DailyCheckService, RunsTheDayRuleOnceWhileArmed) {
    TestHost host;
    SharedVars vars;
    AppServices app{host.engine, vars, false};
    CountingCheck check;
    std::vector<int> shown;
    app.checkDailyBonus();  // no rule given yet: nothing runs, and the flag stays armed
    app.setDailyCheck(&check, [&](int d) { shown.push_back(d); });
    vars.no_ads = true;
    app.checkDailyBonus();
    EXPECT_FALSE(vars.no_ads);
    app.checkDailyBonus();  // the same launch: the stage map shown again
    EXPECT_EQ(check.runs, 1);
    EXPECT_EQ(shown, std::vector<int>{3});
}
