// Sine, cosine and arc tangent of a float that give the same bits on every build (Linux, Windows,
// the web). The C libraries' sinf, cosf and atanf round differently in the last bit (MinGW's go
// through the x87 unit, glibc's through polynomials), which moves a few pixels of a frame.
#pragma once

// sin(x) within 0.56 ulp; the bits of glibc's sinf on a processor without FMA. NaN for NaN or inf.
float Sine(float x);
// cos(x) within 0.56 ulp; the bits of glibc's cosf on a processor without FMA. NaN for NaN or inf.
float Cosine(float x);
// atan(x) within 1 ulp; the bits of glibc's atanf. NaN for NaN.
float ArcTangent(float x);
// Floats only: a double would be rounded to float on the way in without a word.
float Sine(double) = delete;
float Cosine(double) = delete;
float ArcTangent(double) = delete;
