// The trace of kit calls: one line per call, in call order, as the player documents it.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace gk::trace {

bool On();       // a trace is being written
bool Inputs();   // input readings are written too
bool Randoms();  // random numbers are written too

void Call(const char* op, std::initializer_list<long> args);                    // "Op a b c"
void Result(const char* op, std::initializer_list<long> args, long result);     // "Op a b -> r"
void Results(const char* op, std::initializer_list<long> args, std::initializer_list<long> results);
void Text(const char* op, std::initializer_list<long> args, std::string_view text);  // "Op a b \"t\""
void RealResult(const char* op, std::initializer_list<long> args, double result);  // "Op a -> r", 17 digits

}  // namespace gk::trace
