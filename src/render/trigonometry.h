// Sine and cosine of a float that give the same bits on every build (Linux, Windows, the web).
// The C libraries' sinf and cosf round differently in the last bit (MinGW's go through the x87
// unit, glibc's through a polynomial in double), which moves a few pixels of a frame.
#pragma once

// sin(x) within 0.56 ulp; the bits of glibc's sinf on a processor without FMA. NaN for NaN or inf.
float Sine(float x);
// cos(x) within 0.56 ulp; the bits of glibc's cosf on a processor without FMA. NaN for NaN or inf.
float Cosine(float x);
// Floats only: a double would be rounded to float on the way in without a word.
float Sine(double) = delete;
float Cosine(double) = delete;
