/*
 * Merges posed parts into one centre of mass, a principal frame and three moments per unit mass.
 * Parts are weighted by their share, the weighted centres give the common centre, and each inertia
 * is rotated, moved there and summed before diagonalising. Actual mass does not enter, so the
 * moments still have to be multiplied by it.
 */
#include <algorithm>
#include <cmath>

#include "platform/physics/sim/BulletCore.h"

namespace rf::physics {

namespace {
constexpr float kMinUnitInertia = 1e-6f;

btMatrix3x3 outer(const btVector3& a, const btVector3& b) {
    return btMatrix3x3(a.x() * b.x(), a.x() * b.y(), a.x() * b.z(), a.y() * b.x(), a.y() * b.y(),
                       a.y() * b.z(), a.z() * b.x(), a.z() * b.y(), a.z() * b.z());
}
btMatrix3x3 scaledMatrix(const btMatrix3x3& m, btScalar s) {
    return btMatrix3x3(m[0] * s, m[1] * s, m[2] * s);
}
btMatrix3x3 add(const btMatrix3x3& a, const btMatrix3x3& b) {
    return btMatrix3x3(a[0] + b[0], a[1] + b[1], a[2] + b[2]);
}
}  // namespace

// Uniform density over the parts' volumes (parts without volume share equally when none has any).
void combineMass(const std::vector<MassPart>& parts, Pose& comFrame, Vec3& unitPrincipal) {
    // With no parts, the identity frame and unit moments stand.
    comFrame = Pose{};
    unitPrincipal = Vec3(1.0f);
    if (parts.empty()) return;

    double total = 0;
    for (auto& p : parts) total += p.mass->volume;
    // Volumes 3 and 1 give weights 0.75 and 0.25.
    const bool byVolume = total > 1e-12;
    std::vector<btScalar> weight(parts.size());
    for (size_t i = 0; i < parts.size(); ++i)
        weight[i] = byVolume ? btScalar(parts[i].mass->volume / total) : btScalar(1.0 / parts.size());

    btVector3 com(0, 0, 0);
    std::vector<btVector3> centre(parts.size());
    for (size_t i = 0; i < parts.size(); ++i) {
        centre[i] = toBt(transformPoint(parts[i].pose, parts[i].mass->centroid));
        com += centre[i] * weight[i];
    }

    btMatrix3x3 inertia(0, 0, 0, 0, 0, 0, 0, 0, 0);
    for (size_t i = 0; i < parts.size(); ++i) {
        const btMatrix3x3 r(toBt(parts[i].pose.rotation));
        const btMatrix3x3 own = r * parts[i].mass->unitInertia * r.transpose();
        const btVector3 d = centre[i] - com;
        // Parallel axis theorem: d = (2,0,0) adds 0, 4 and 4 on the diagonal.
        const btMatrix3x3 shift =
            add(scaledMatrix(btMatrix3x3::getIdentity(), d.length2()), scaledMatrix(outer(d, d), -1));
        inertia = add(inertia, scaledMatrix(add(own, shift), weight[i]));
    }

    // Principal axes: inertia = axes * diag * axes^T.
    btMatrix3x3 axes = btMatrix3x3::getIdentity();
    btMatrix3x3 diag = inertia;
    diag.diagonalize(axes, btScalar(1e-9), 32);
    // A quaternion cannot hold a mirrored basis; flipping one axis leaves its moment unchanged.
    if (axes.determinant() < 0)
        axes.setValue(axes[0][0], axes[0][1], -axes[0][2], axes[1][0], axes[1][1], -axes[1][2], axes[2][0],
                      axes[2][1], -axes[2][2]);
    btQuaternion q;
    axes.getRotation(q);
    comFrame.position = toVec(com);
    comFrame.rotation = toQuat(q);
    // The floor keeps flat or point-like parts from giving zero moments.
    unitPrincipal =
        Vec3(std::max(float(diag[0][0]), kMinUnitInertia), std::max(float(diag[1][1]), kMinUnitInertia),
             std::max(float(diag[2][2]), kMinUnitInertia));
}

}  // namespace rf::physics
