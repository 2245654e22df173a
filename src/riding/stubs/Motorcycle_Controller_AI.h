#pragma once
// Stand-in for the computer-driven bike of race levels: only the static the rider's finish rule
// reads (false once the opponent has finished). The real AI controller replaces this file.
namespace rf {

class Motorcycle_Controller_AI {
public:
    static inline bool isControllable = true;
    static void resetStatics() { isControllable = true; }
};

}  // namespace rf
