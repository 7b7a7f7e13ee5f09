/*
 * Feeds SizeRequests tables of steps. Asked records a size the program asked for, and Answers must
 * say whether a reported size answers a waiting request (true) or is the user's resize (false).
 * Each case starts from a fresh SizeRequests and runs its steps in order. A failure names the case
 * and the step's index. The cases cover requests answered in order, earlier ones dropped once a
 * later one is answered, a user's resize clearing waiting requests, and repeated sizes.
 */
#include "platform/qt/SizeRequests.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Notices of a window's size, told apart: the program's own requests,
// answered late and in order, or the user's resizes.

namespace {

struct Step {
    enum { Ask, Notice } what;
    QSize size;
    // For a notice: whether it answers the program.
    bool programs = false;
};

// programs stays false, as it has no meaning for an ask.
Step Ask(QSize size)
{
    return {Step::Ask, size};
}

Step Notice(QSize size, bool programs)
{
    return {Step::Notice, size, programs};
}

const QSize Designed(635, 552);
// The designed height with the fitted width, as after setting the width alone.
const QSize Narrowed(230, 552);
const QSize Fitted(230, 247);
const QSize Dragged(400, 300);

}

TEST(SizeRequestsTest, NoticesOfTheProgramsRequestsAreToldFromTheUsersResizes)
{
    const bool Programs = true;
    const bool Users = false;
    // Each case's text describes the situation it tests and labels any failure.
    const struct {
        const char* when;
        std::vector<Step> steps;
    } cases[] = {
        {"the size a window was shown at, reported after the program asked for others",
         {Ask(Designed), Ask(Narrowed), Ask(Fitted), Notice(Designed, Programs), Notice(Narrowed, Programs),
          Notice(Fitted, Programs)}},
        {"only the last request answered, the earlier ones passed over",
         {Ask(Designed), Ask(Narrowed), Ask(Fitted), Notice(Fitted, Programs), Notice(Designed, Users)}},
        {"the user's resize to a size the program once asked for, when all is answered",
         {Ask(Designed), Ask(Fitted), Notice(Designed, Programs), Notice(Fitted, Programs),
          Notice(Designed, Users)}},
        {"the user's resize while requests wait, which overrides them",
         {Ask(Designed), Ask(Fitted), Notice(Dragged, Users), Notice(Fitted, Users)}},
        {"a size asked for twice, each answered in turn",
         {Ask(Fitted), Ask(Designed), Ask(Fitted), Notice(Fitted, Programs), Notice(Designed, Programs),
          Notice(Fitted, Programs), Notice(Fitted, Users)}},
        {"a size asked for twice in a row, which the window system answers once",
         {Ask(Fitted), Ask(Fitted), Notice(Fitted, Programs), Notice(Fitted, Users)}},
        {"a resize before the program asked for anything", {Notice(Dragged, Users)}},
    };
    for (const auto& c : cases) {
        SizeRequests requests;
        // The index goes into the failure message, since several steps in one case report the same
        // size.
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            const Step& step = c.steps[i];
            if (step.what == Step::Ask)
                requests.Asked(step.size);
            else
                EXPECT_EQ(requests.Answers(step.size), step.programs) << c.when << ", step " << i;
        }
    }
}
