// SPDX-License-Identifier: GPL-3.0-or-later
// The commands of acstool, one source file each. Each returns the process's exit code.
#pragma once

#include <string>
#include <vector>

namespace tools {

using Arguments = std::vector<std::string>;

// The exit code of a call that is not how the command is used; acstool then prints its usage.
inline constexpr int kWrongCall = 2;
// Says on the error stream why the call is wrong; returns kWrongCall.
int WrongCall(const std::string& why);

int New(const Arguments& arguments);
int Pack(const Arguments& arguments);
int Unpack(const Arguments& arguments);
int Info(const Arguments& arguments);
int Check(const Arguments& arguments);
int Preview(const Arguments& arguments);
int Voices(const Arguments& arguments);
int Say(const Arguments& arguments);

} // namespace tools
