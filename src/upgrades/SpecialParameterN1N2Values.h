#pragma once

// The two numbers of a special parameter; each hero gives them their meaning.
struct SpecialParameterN1N2Values {
    float N1_value = 0;
    float N2_value = 0;
};
