#pragma once
// The one-line reports of the constellation data: an unbuildable data item, a figure file that
// is skipped (standard error unless a sink is set).

#include <functional>
#include <string>

void ConstellationLog(const std::string& line);
// Null restores standard error.
void SetConstellationLogSink(std::function<void(const std::string&)> sink);
