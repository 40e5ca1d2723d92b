#pragma once
// Helpers for the demo data generators (registerDemoData): everything is placed relative to
// "today" and drawn from a generator seeded by the date, so a day's data is the same on every
// start and a new day brings new matches.

#include <QDate>
#include <QDateTime>
#include <random>

namespace vsvc {

// A random generator seeded by the day and a salt (e.g. the lottery kind).
std::mt19937 demoRandom(const QDate& day, unsigned salt = 0);

// The kick-off of the slot-th match (from 0) of the day today + dayOffset: the first at 12:00,
// then every 25 minutes, wrapping after 23:35 to the next morning's 00:00 slots.
QDateTime demoKickOff(const QDate& today, int dayOffset, int slot);
}
