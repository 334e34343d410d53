// A colour as the host's view providers take it.
// Components run from 0 to 1.
#pragma once

namespace Host {

struct Color {
    float red = 0.0F;
    float green = 0.0F;
    float blue = 0.0F;
    float transparency = 0.0F;

    static constexpr Color fromBytes(int r, int g, int b)
    {
        return {static_cast<float>(r) / 255.0F, static_cast<float>(g) / 255.0F,
                static_cast<float>(b) / 255.0F};
    }

    constexpr bool operator==(const Color& c) const
    {
        return red == c.red && green == c.green && blue == c.blue && transparency == c.transparency;
    }
    constexpr bool operator!=(const Color& c) const { return !(*this == c); }
};

} // namespace Host
