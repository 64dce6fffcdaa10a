// Capacities of the project tables. Every table counts its rows from 1; row 0
// is never a data row, so a table of N entries holds at most N - 1 rows.
#pragma once

constexpr int MAXPOINTS = 4002;        // points, stations, network points, closed loops
constexpr int MAXREGISTER = 4001;      // points (and slots) the register may hold
constexpr int MAXSTATIONS = 4000;      // largest station count S of a data file (stations + 1)
constexpr int MAXMEASURES = 30000;     // measurements and each averaged observation table
constexpr int MAXDETAILS = 30000;      // computed detail points
constexpr int MAXESTIMATES = 25;       // accuracy-estimate slots, 1..24 used
constexpr int LASTESTIMATE = 24;
constexpr int MAXCODEDLINES = 40020;   // coded survey lines
constexpr int MAXCODE = 20;            // point-type prefixes
constexpr int FIRSTUSERCODE = 6;       // entries 0..5 are built in
constexpr int DETAILTEXTSIZE = 252;    // text buffer of the detail survey
constexpr int MAXINSTRUMENTS = 100;    // named instruments of a data file
constexpr int INSTRUMENTNAMESIZE = 160;  // bytes of an instrument's name with its NUL
