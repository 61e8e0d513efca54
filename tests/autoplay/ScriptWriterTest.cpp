/*
 * Writes a list of input events as script lines, parses the joined text and compares what comes
 * back, event by event, so writer and parser must agree on each kind listed.
 */
#include "tools/autoplay/ScriptWriter.h"

#include "engine/frontend/Script.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::ScriptEvent;
using Kind = ScriptEvent::Kind;

ScriptEvent make(uint64_t frame, Kind kind, int id = 0, engine::Vec2 at = {}, std::string key = {}, int product = 0)
{
    ScriptEvent e;
    e.frame = frame;
    e.kind = kind;
    e.touchId = id;
    e.point = at;
    e.key = std::move(key);
    e.product = product;
    return e;
}

TEST(ScriptWriterTest, EveryEventItWritesReadsBackAsTheSameEventInTheSameOrder)
{
    // The points include fractions such as 1/3 and 1e-7, which come back equal only if enough
    // digits are written. The lowest int is spelled as a subtraction because 2147483648 does not
    // fit an int.
    const std::vector<ScriptEvent> sent = {
        make(1, Kind::Down, 0, { 754.495972f, -91.0240021f }),
        make(1, Kind::Move, 1, { 0.1f, 1.0f / 3 }),
        make(2, Kind::Up, 0, { 1e-7f, 479.99997f }),
        make(3, Kind::Key, 0, {}, "back"),
        make(3, Kind::Press, 0, {}, "right"),
        make(9, Kind::Release, 0, {}, "right"),
        make(9, Kind::Video),
        make(10, Kind::Purchase, 0, {}, {}, -2147483647 - 1),
        make(10, Kind::Purchase, 0, {}, {}, 4),
        make(11, Kind::Background),
        make(200, Kind::Foreground),
    };
    std::string text;
    for (const ScriptEvent& e : sent)
        text += ScriptWriter::line(e) + "\n";

    engine::Script read;
    std::string error;
    ASSERT_TRUE(engine::Script::parse(text, read, error)) << error << "\n" << text;
    ASSERT_EQ(read.events().size(), sent.size());
    for (size_t i = 0; i < sent.size(); ++i) {
        ScriptEvent back = read.events()[i];
        // Parsed events carry their script line, which the sent ones never had; it is cleared so
        // that equality compares the rest.
        back.line = 0;
        EXPECT_EQ(back, sent[i]) << ScriptWriter::line(sent[i]);
    }
}

} // namespace
