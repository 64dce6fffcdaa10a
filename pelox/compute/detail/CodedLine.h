// Coded survey lines: the detail points' codes name the lines they belong to
// (groups of three digits from the right: action * 100 + line number 1..59;
// action 1 starts, 4 closes, 8 joins to the nearest earlier point of the
// line, anything else continues). The scheme view and the CAD export call
// buildCodedLines whenever they draw; it reads only detailPoints.
#pragma once

#include "pelox/store/ProjectStore.h"

// Most lines one build makes (checked at the start of every line number).
constexpr int CODED_LINE_LIMIT = 1952;
// Joining points farther than this (squared, m^2) start a stretch of their own.
constexpr double CODED_JOIN_LIMIT_SQUARED = 1e7;

// The group (action * 100 + n) of `code` that carries line n, else 0.
int parseLineCode(int n, const char* code);

// Results of buildCodedLines.
constexpr int CODED_LINES_DONE = 1;
constexpr int CODED_LINES_NONE_OR_LIMIT = -1;  // no detail points, or CODED_LINE_LIMIT lines reached
constexpr int CODED_LINES_TABLE_FULL = -2;     // the caller's table or vertex list is full

// Builds the lines into lines[1..count] (colour, line code, serial) whose
// vertices are positions first..end-1 of vertices[] (detailPoints rows).
// lineCapacity and vertexCapacity are the entries of the two arrays (index 0
// is not used). The lines built before a limit stay in the table and count.
int buildCodedLines(const ProjectStore& s, int& count, CodedLine* lines, int lineCapacity, int* vertices,
                    int vertexCapacity);
