#pragma once

#include "Platform/Runtime/Quaternion.h"
#include "Platform/Runtime/Vector3.h"
#include "Platform/Scene/Component.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace Platform {

enum class Space { World, Self };

// Position, rotation and scale of an object relative to its parent, and the hierarchy itself: the
// Transform owns its children's objects. World values compose as the engine's do: a point is scaled,
// then rotated, then translated by each transform from the object up to the root.
class Transform final : public Component {
    struct Passkey {
        explicit Passkey() = default;
    };

public:
    explicit Transform(Passkey) {}
    // A copy of the hierarchy would share children; Instantiate copies the local values instead.
    Transform(const Transform&) = delete;
    ~Transform() override;

    Vector3 localPosition() const noexcept { return _localPosition; }
    void SetLocalPosition(Vector3 value) noexcept {
        _localPosition = value;
        Touch();
    }
    Quaternion localRotation() const noexcept { return _localRotation; }
    void SetLocalRotation(Quaternion value) noexcept {
        _localRotation = value.normalized();
        Touch();
    }
    Vector3 localScale() const noexcept { return _localScale; }
    void SetLocalScale(Vector3 value) noexcept {
        _localScale = value;
        Touch();
    }
    Vector3 localEulerAngles() const { return _localRotation.eulerAngles(); }
    void SetLocalEulerAngles(Vector3 value) {
        _localRotation = Quaternion::Euler(value);
        Touch();
    }

    Vector3 position() const;
    void SetPosition(Vector3 value);
    Quaternion rotation() const;
    void SetRotation(Quaternion value);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(Vector3 value) { SetRotation(Quaternion::Euler(value)); }
    // The world scale along this object's own axes; exact unless a non-uniformly scaled ancestor is
    // rotated against it (then the skew is dropped, as in the engine).
    Vector3 lossyScale() const;

    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    Vector3 forward() const { return rotation() * Vector3::forward(); }
    void SetRight(Vector3 value) { SetRotation(Quaternion::FromToRotation(Vector3::right(), value)); }
    void SetUp(Vector3 value) { SetRotation(Quaternion::FromToRotation(Vector3::up(), value)); }
    void SetForward(Vector3 value) { SetRotation(Quaternion::LookRotation(value)); }

    // Taken from one counter shared by every transform each time this one's local values or parent change.
    // The largest stamp along the parent chain is newer than one seen before exactly when something that
    // places this object in the world changed since (how the physics layer notices outside moves).
    std::uint64_t changeStamp() const noexcept { return _changeStamp; }

    Transform* parent() const noexcept { return _parent; }
    // Moves the object under parent (null: to the root of its scene) as the last child. With
    // worldPositionStays the world position, rotation and (as far as it can) scale are kept; otherwise
    // the local values are. Activation hooks run as the new parent dictates. Refused with an error log
    // for a destroyed object or parent, a parent inside this subtree, or a parent in another scene.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform& root() noexcept;

    std::size_t childCount() const noexcept { return _children.size(); }
    // Throws std::out_of_range for an index outside 0..childCount()-1.
    Transform* GetChild(std::size_t index) const;
    // Among the parent's children, or among the scene's roots for a root.
    std::size_t GetSiblingIndex() const;
    // Clamped to the valid range.
    void SetSiblingIndex(std::size_t index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // A direct child by name, or a descendant by a "child/grandchild" path; inactive ones included.
    Transform* Find(std::string_view path) const;
    // True for parent itself and for any of its descendants.
    bool IsChildOf(const Transform& parent) const noexcept;
    // Every child becomes a root, keeping its world values.
    void DetachChildren();

    Vector3 TransformPoint(Vector3 point) const;
    Vector3 InverseTransformPoint(Vector3 point) const;
    // Rotation only.
    Vector3 TransformDirection(Vector3 direction) const { return rotation() * direction; }
    Vector3 InverseTransformDirection(Vector3 direction) const;
    // Rotation and scale, no translation.
    Vector3 TransformVector(Vector3 vector) const;
    Vector3 InverseTransformVector(Vector3 vector) const;

    // In Self space the translation is along this object's axes.
    void Translate(Vector3 translation, Space relativeTo = Space::Self);
    void Translate(float x, float y, float z, Space relativeTo = Space::Self) {
        Translate(Vector3(x, y, z), relativeTo);
    }
    void Rotate(Vector3 eulers, Space relativeTo = Space::Self);
    void Rotate(float xAngle, float yAngle, float zAngle, Space relativeTo = Space::Self) {
        Rotate(Vector3(xAngle, yAngle, zAngle), relativeTo);
    }
    void Rotate(Vector3 axis, float angle, Space relativeTo);
    void RotateAround(Vector3 point, Vector3 axis, float angle);
    void LookAt(Vector3 worldPosition, Vector3 worldUp = Vector3::up());

private:
    friend class SceneObject;
    friend class Scene;

    void RemoveChild(const SceneObject& child);
    void Touch() noexcept { _changeStamp = ++s_lastChangeStamp; }
    // The sibling list this transform sits in, and where it sits.
    std::vector<std::shared_ptr<SceneObject>>* SiblingList() const;

    Vector3 _localPosition = Vector3::zero();
    Quaternion _localRotation = Quaternion::identity();
    Vector3 _localScale = Vector3::one();
    Transform* _parent = nullptr;
    // Main thread only, like all scene state; it only ever grows, so it needs no reset.
    static inline std::uint64_t s_lastChangeStamp = 0;
    std::uint64_t _changeStamp = ++s_lastChangeStamp;
    std::vector<std::shared_ptr<SceneObject>> _children;
    // Bumped when a child leaves or moves, so walks that run hooks know to rescan the list.
    std::uint64_t _childrenGeneration = 0;
};

} // namespace Platform
