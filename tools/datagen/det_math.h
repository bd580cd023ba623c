#pragma once
// Elementary functions computed with plain IEEE arithmetic only, so that the data the tool writes
// is the same on every machine and C library (libm's sin, exp and pow may round differently).
namespace datagen {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;

double Sin(double x);
double Cos(double x);
double Exp(double x);
double Exp2(double x);
double Log(double x);                     // natural logarithm; x must be positive
double Pow(double base, double exponent); // base must be positive
double Tanh(double x);
double Atan2(double y, double x);

inline double Clamp(double v, double lo, double hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline double Mix(double a, double b, double t) { return a + (b - a) * t; }
inline double SmoothStep(double e0, double e1, double x)
{
    const double t = Clamp((x - e0) / (e1 - e0), 0.0, 1.0);
    return t * t * (3.0 - 2.0 * t);
}
// Frequency in Hz of a MIDI note number (69 = A 440).
inline double NoteFrequency(double note) { return 440.0 * Exp2((note - 69.0) / 12.0); }

} // namespace datagen
