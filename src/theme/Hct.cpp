/*
 * Converts colors between packed sRGB and the hue-chroma-tone space, and builds the tonal palettes
 * that sit on top of it. Going forward, a color is linearized, then sent through one precomputed
 * matrix to scaled cone responses, and then compressed to give a CAM16 hue and chroma; its tone is
 * measured separately as L*. Going back, solve searches for the color of a requested hue, chroma
 * and tone: a Newton search on CAM16 lightness, then a chroma bisection when the request is
 * outside sRGB. cam16 and solveByJ share a single ViewingConditions built on first use.
 * TonalPalette::tone calls back into Hct::from, so every palette lookup runs this search.
 */
#include "Hct.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace torvo {
namespace {

using Vec3 = std::array<double, 3>;
using Mat3 = std::array<Vec3, 3>;

constexpr double kPi = std::numbers::pi;

// Linear sRGB (0..100) to CIE XYZ (0..100), D65 white.
constexpr Mat3 kXyzFromLinrgb = {{{0.41233895, 0.35762064, 0.18051042},
                                  {0.2126, 0.7152, 0.0722},
                                  {0.01932141, 0.11916382, 0.95034478}}};
// CIE XYZ to the cone responses of CAM16.
constexpr Mat3 kM16 = {{{0.401288, 0.650173, -0.051461},
                        {-0.250268, 1.204414, 0.045854},
                        {-0.002079, 0.048952, 0.953127}}};
// The D65 white with Y scaled to 100. ViewingConditions derives the white's cone responses and the
// background ratio n from it.
constexpr Vec3 kWhitePointD65 = {95.047, 100.0, 108.883};

Vec3 mul(const Mat3& m, const Vec3& v) {
    return {m[0][0] * v[0] + m[0][1] * v[1] + m[0][2] * v[2],
            m[1][0] * v[0] + m[1][1] * v[1] + m[1][2] * v[2],
            m[2][0] * v[0] + m[2][1] * v[1] + m[2][2] * v[2]};
}

// Matrix product a·b, so mul(a, mul(b, v)) applies b first, then a. r starts zeroed because the
// loop accumulates into it.
Mat3 mul(const Mat3& a, const Mat3& b) {
    Mat3 r{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            for (int k = 0; k < 3; ++k)
                r[i][j] += a[i][k] * b[k][j];
    return r;
}

// Inverse by cofactors over the determinant. It is called only on the matrix built in
// ViewingConditions, whose inverse solveByJ needs to go from cone responses back to linear sRGB.
Mat3 inverse(const Mat3& m) {
    const double det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
                       m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                       m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
    Mat3 r;
    r[0][0] = (m[1][1] * m[2][2] - m[1][2] * m[2][1]) / det;
    r[0][1] = (m[0][2] * m[2][1] - m[0][1] * m[2][2]) / det;
    r[0][2] = (m[0][1] * m[1][2] - m[0][2] * m[1][1]) / det;
    r[1][0] = (m[1][2] * m[2][0] - m[1][0] * m[2][2]) / det;
    r[1][1] = (m[0][0] * m[2][2] - m[0][2] * m[2][0]) / det;
    r[1][2] = (m[0][2] * m[1][0] - m[0][0] * m[1][2]) / det;
    r[2][0] = (m[1][0] * m[2][1] - m[1][1] * m[2][0]) / det;
    r[2][1] = (m[0][1] * m[2][0] - m[0][0] * m[2][1]) / det;
    r[2][2] = (m[0][0] * m[1][1] - m[0][1] * m[1][0]) / det;
    return r;
}

// Zero maps to zero, so adapt and unadapt keep a zero response at zero.
double signum(double x) {
    return x < 0 ? -1.0 : (x > 0 ? 1.0 : 0.0);
}

// std::fmod keeps the sign of d, hence the shift: -30 gives 330, and 725 gives 5.
double sanitizeDegrees(double d) {
    d = std::fmod(d, 360.0);
    return d < 0 ? d + 360.0 : d;
}

// sRGB transfer function; linear components are on a 0..100 scale.
double linearized(int component) {
    // A byte 0..255 becomes 0..100: 255 gives 100, and 128 gives about 21.6 through the power
    // branch.
    const double n = component / 255.0;
    return (n <= 0.040449936 ? n / 12.92 : std::pow((n + 0.055) / 1.055, 2.4)) * 100.0;
}

int delinearized(double linear) {
    const double n = linear / 100.0;
    const double d = n <= 0.0031308 ? n * 12.92 : 1.055 * std::pow(n, 1.0 / 2.4) - 0.055;
    // Rounding then clamping means linear values below 0 or above 100 give 0 or 255 instead of
    // overflowing the byte when packed.
    return std::clamp(static_cast<int>(std::lround(d * 255.0)), 0, 255);
}

Argb argbFromLinrgb(const Vec3& l) {
    return 0xff000000u | (Argb(delinearized(l[0])) << 16) | (Argb(delinearized(l[1])) << 8) |
           Argb(delinearized(l[2]));
}

Vec3 linrgbFromArgb(Argb argb) {
    return {linearized((argb >> 16) & 0xff), linearized((argb >> 8) & 0xff),
            linearized(argb & 0xff)};
}

double labF(double t) {
    constexpr double e = 216.0 / 24389.0;
    constexpr double kappa = 24389.0 / 27.0;
    return t > e ? std::cbrt(t) : (kappa * t + 16.0) / 116.0;
}

double labInvf(double ft) {
    constexpr double e = 216.0 / 24389.0;
    constexpr double kappa = 24389.0 / 27.0;
    const double ft3 = ft * ft * ft;
    return ft3 > e ? ft3 : (116.0 * ft - 16.0) / kappa;
}

// L* 50 gives ((50 + 16) / 116)³ ≈ 0.1842, so Y ≈ 18.42. L* 0 gives 0 and L* 100 gives 100.
double yFromLstar(double lstar) {
    return 100.0 * labInvf((lstar + 16.0) / 116.0);
}

// CAM16 viewing conditions: D65 white, an adapting field of L* 50 grey under a 200/pi lux
// surround of "average" kind, illuminant not discounted.
struct ViewingConditions {
    double n, aw, nbb, ncb, c, nc, fl, fLRoot, z;
    Vec3 rgbD;
    // Linear sRGB (0..100) to the discounted cone responses scaled by fl / 100, and back.
    Mat3 scaledDiscountFromLinrgb, linrgbFromScaledDiscount;

    ViewingConditions() {
        // The adapting luminance here is (200/π) × 18.42 / 100 ≈ 11.7. With surround 2, f is 1.0,
        // so c takes the upper branch, 0.59 + 0.1 × 1 = 0.69, and nc is 1.
        const double adaptingLuminance = (200.0 / kPi) * yFromLstar(50.0) / 100.0;
        const double backgroundLstar = 50.0;
        const double surround = 2.0;
        const Vec3 w = mul(kM16, kWhitePointD65);
        const double f = 0.8 + surround / 10.0;
        c = f >= 0.9 ? 0.59 + (0.69 - 0.59) * ((f - 0.9) * 10.0)
                     : 0.525 + (0.59 - 0.525) * ((f - 0.8) * 10.0);
        double d = f * (1.0 - (1.0 / 3.6) * std::exp((-adaptingLuminance - 42.0) / 92.0));
        d = std::clamp(d, 0.0, 1.0);
        nc = f;
        for (int i = 0; i < 3; ++i)
            rgbD[i] = d * (100.0 / w[i]) + 1.0 - d;
        const double k = 1.0 / (5.0 * adaptingLuminance + 1.0);
        const double k4 = k * k * k * k;
        const double k4F = 1.0 - k4;
        fl = k4 * adaptingLuminance + 0.1 * k4F * k4F * std::cbrt(5.0 * adaptingLuminance);
        fLRoot = std::pow(fl, 0.25);
        // n = 18.42 / 100 ≈ 0.184, giving z ≈ 1.91. These depend only on the fixed background, so
        // they are computed once here.
        n = yFromLstar(backgroundLstar) / kWhitePointD65[1];
        z = 1.48 + std::sqrt(n);
        nbb = 0.725 / std::pow(n, 0.2);
        ncb = nbb;
        Vec3 rgbA;
        for (int i = 0; i < 3; ++i) {
            const double af = std::pow(fl * rgbD[i] * w[i] / 100.0, 0.42);
            rgbA[i] = 400.0 * af / (af + 27.13);
        }
        // aw is the white's achromatic response. cam16 divides by it, so the white itself gets J
        // 100.
        aw = (2.0 * rgbA[0] + rgbA[1] + 0.05 * rgbA[2]) * nbb;

        Mat3 discount{};
        for (int i = 0; i < 3; ++i)
            discount[i][i] = rgbD[i] * fl / 100.0;
        // Composed right to left: linear sRGB to XYZ, XYZ to cone responses, then each channel
        // scaled by rgbD and fl / 100. The result is that cam16 needs one multiply per color
        // instead of three.
        scaledDiscountFromLinrgb = mul(discount, mul(kM16, kXyzFromLinrgb));
        linrgbFromScaledDiscount = inverse(scaledDiscountFromLinrgb);
    }
};

// A function-local static is built once on first use, and C++ makes its initialization
// thread-safe.
const ViewingConditions& vc() {
    static const ViewingConditions conditions;
    return conditions;
}

// Compresses by magnitude, then restores the sign so negative responses stay negative; unadapt
// inverts this.
double adapt(double scaled) {
    const double af = std::pow(std::abs(scaled), 0.42);
    return signum(scaled) * 400.0 * af / (af + 27.13);
}

double unadapt(double adapted) {
    const double a = std::abs(adapted);
    // This solves 400·af/(af + 27.13) for af before raising it to 1/0.42. The max keeps the
    // power's base non-negative.
    const double base = std::max(0.0, 27.13 * a / (400.0 - a));
    return signum(adapted) * std::pow(base, 1.0 / 0.42);
}

// Hue (degrees) and chroma of a color under the viewing conditions.
void cam16(Argb argb, double& hue, double& chroma) {
    const ViewingConditions& v = vc();
    const Vec3 s = mul(v.scaledDiscountFromLinrgb, linrgbFromArgb(argb));
    const double rA = adapt(s[0]), gA = adapt(s[1]), bA = adapt(s[2]);
    // a and b are the opponent components; u and p2 are the weighted sums used for the achromatic
    // response and the chroma's denominator.
    const double a = (11.0 * rA - 12.0 * gA + bA) / 11.0;
    const double b = (rA + gA - 2.0 * bA) / 9.0;
    const double u = (20.0 * rA + 20.0 * gA + 21.0 * bA) / 20.0;
    const double p2 = (40.0 * rA + 20.0 * gA + bA) / 20.0;
    // atan2 spans -180..180 degrees, so the hue is wrapped into 0..360.
    hue = sanitizeDegrees(std::atan2(b, a) * 180.0 / kPi);
    const double ac = p2 * v.nbb;
    // Lightness J is used only to scale chroma; the tone is measured as L* by fromArgb instead.
    const double j = 100.0 * std::pow(ac / v.aw, v.c * v.z);
    const double eHue = 0.25 * (std::cos(hue * kPi / 180.0 + 2.0) + 3.8);
    const double p1 = 50000.0 / 13.0 * eHue * v.nc * v.ncb;
    const double t = p1 * std::hypot(a, b) / (u + 0.305);
    const double alpha = std::pow(1.64 - std::pow(0.29, v.n), 0.73) * std::pow(t, 0.9);
    chroma = alpha * std::sqrt(j / 100.0);
}

// The color of the given hue and chroma whose luminance is y, found by Newton's method on the
// CAM16 lightness J; false when it lies outside sRGB.
bool solveByJ(double hueRadians, double chroma, double y, Vec3& out) {
    const ViewingConditions& v = vc();
    // Starting guess: y 18.42 gives J ≈ 4.29 × 11 ≈ 47.2.
    double j = std::sqrt(y) * 11.0;
    const double tInnerCoeff = 1.0 / std::pow(1.64 - std::pow(0.29, v.n), 0.73);
    const double eHue = 0.25 * (std::cos(hueRadians + 2.0) + 3.8);
    const double p1 = eHue * (50000.0 / 13.0) * v.nc * v.ncb;
    const double hSin = std::sin(hueRadians), hCos = std::cos(hueRadians);
    const Vec3& ky = kXyzFromLinrgb[1];
    for (int round = 0; round < 5; ++round) {
        const double jn = j / 100.0;
        // Zero chroma or zero J would divide by zero, so alpha is forced to 0, which yields a
        // grey.
        const double alpha = (chroma == 0.0 || j == 0.0) ? 0.0 : chroma / std::sqrt(jn);
        const double t = std::pow(alpha * tInnerCoeff, 1.0 / 0.9);
        const double ac = v.aw * std::pow(jn, 1.0 / v.c / v.z);
        const double p2 = ac / v.nbb;
        const double gamma =
            23.0 * (p2 + 0.305) * t / (23.0 * p1 + 11.0 * t * hCos + 108.0 * t * hSin);
        const double a = gamma * hCos, b = gamma * hSin;
        // Each round rebuilds the adapted responses from J, chroma and hue, then undoes the
        // compression and the matrix to get linear sRGB.
        const double rA = (460.0 * p2 + 451.0 * a + 288.0 * b) / 1403.0;
        const double gA = (460.0 * p2 - 891.0 * a - 261.0 * b) / 1403.0;
        const double bA = (460.0 * p2 - 220.0 * a - 6300.0 * b) / 1403.0;
        const Vec3 lin =
            mul(v.linrgbFromScaledDiscount, Vec3{unadapt(rA), unadapt(gA), unadapt(bA)});
        // A negative channel means no sRGB color has this hue and chroma at this J, so the search
        // gives up.
        if (lin[0] < 0 || lin[1] < 0 || lin[2] < 0)
            return false;
        // fnj is the candidate's luminance Y, taken from the Y row of kXyzFromLinrgb.
        const double fnj = ky[0] * lin[0] + ky[1] * lin[1] + ky[2] * lin[2];
        if (fnj <= 0)
            return false;
        // A candidate is accepted once Y is within 0.002 of the target, or on the fifth round. The
        // 100.01 bound lets a channel exceed full strength only by rounding.
        if (round == 4 || std::abs(fnj - y) < 0.002) {
            if (lin[0] > 100.01 || lin[1] > 100.01 || lin[2] > 100.01)
                return false;
            out = lin;
            return true;
        }
        // Newton step that treats Y as growing like J², whose slope is 2·Y/J; a candidate that is
        // too bright lowers J.
        j = j - (fnj - y) * j / (2.0 * fnj);
    }
    return false;
}

Argb solve(double hue, double chroma, double lstar) {
    // Near-zero chroma and the black and white ends have no hue to keep, so they go straight to
    // the grey of that tone.
    if (chroma < 0.0001 || lstar < 0.0001 || lstar > 99.9999)
        return argbFromLstar(lstar);
    const double hueRadians = sanitizeDegrees(hue) * kPi / 180.0;
    const double y = yFromLstar(lstar);
    Vec3 lin;
    if (solveByJ(hueRadians, chroma, y, lin))
        return argbFromLinrgb(lin);
    // Out of gamut: the most colorful color of this hue and tone lies on the gamut's edge;
    // bisect the chroma down to it.
    double lo = 0.0, hi = chroma;
    Vec3 best;
    bool found = false;
    // lo always holds a chroma that solved and hi one that did not. Example: a request of 120
    // tries 60, then 90 or 30, and so on until the gap is under 1e-4 or 40 rounds pass.
    for (int i = 0; i < 40 && hi - lo > 1e-4; ++i) {
        const double mid = (lo + hi) / 2.0;
        Vec3 candidate;
        if (solveByJ(hueRadians, mid, y, candidate)) {
            lo = mid;
            best = candidate;
            found = true;
        } else {
            hi = mid;
        }
    }
    // If no chroma tried fits, the grey of that tone is returned.
    return found ? argbFromLinrgb(best) : argbFromLstar(lstar);
}

} // namespace

double lstarFromArgb(Argb argb) {
    // Only Y matters: white gives labF(1) = 1 and L* 100, and black gives 16/116 and L* 0.
    const Vec3 xyz = mul(kXyzFromLinrgb, linrgbFromArgb(argb));
    return 116.0 * labF(xyz[1] / 100.0) - 16.0;
}

Argb argbFromLstar(double lstar) {
    // All three channels get the same byte, so the result is always a neutral grey.
    const int c = delinearized(yFromLstar(lstar));
    return 0xff000000u | (Argb(c) << 16) | (Argb(c) << 8) | Argb(c);
}

Hct Hct::fromArgb(Argb argb) {
    Hct h;
    // Alpha is forced opaque, so it never affects hue, chroma or tone, and toArgb returns an
    // opaque color.
    h.argb_ = argb | 0xff000000u;
    cam16(h.argb_, h.hue_, h.chroma_);
    h.tone_ = lstarFromArgb(h.argb_);
    return h;
}

Hct Hct::from(double hue, double chroma, double tone) {
    // The stored values are measured from the solved 8-bit color. They can differ slightly from
    // the request, and chroma drops when the request lies outside sRGB.
    return fromArgb(solve(hue, chroma, tone));
}

CorePalette CorePalette::of(Argb seed) {
    const Hct hct = Hct::fromArgb(seed);
    const double h = hct.hue();
    // The braces follow the member order primary, secondary, tertiary, neutral, neutralVariant,
    // error. Hue is already 0..360, so fmod only wraps: a hue of 330 gives a tertiary hue of 30.
    // The error palette ignores the seed.
    return {TonalPalette(h, std::max(48.0, hct.chroma())),
            TonalPalette(h, 16.0),
            TonalPalette(std::fmod(h + 60.0, 360.0), 24.0),
            TonalPalette(h, 4.0),
            TonalPalette(h, 8.0),
            TonalPalette(25.0, 84.0)};
}

} // namespace torvo
