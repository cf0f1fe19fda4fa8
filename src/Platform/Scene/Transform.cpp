/*
 * Computes world position, rotation and scale on demand by walking the parent chain, and keeps the
 * hierarchy links consistent. Points recurse from the object up to the root; inverse conversions
 * go to the root first and undo each level on the way back. World setters convert their value into
 * the parent's space, store it as a local value and renew the change stamp through Touch.
 * SetParent settles lists, links and local values before it lets activation hooks run.
 */
#include "Platform/Scene/Transform.h"

#include "Platform/Console/Console.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneObject.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Platform {

namespace {

// Rotation-and-scale parts of the world matrix, kept in double so chains stay exact to float precision.
struct Mat3 {
    double m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
};

// Expects a unit quaternion; with any other length the columns stop being unit vectors, and the
// scales that ScaleAlong reads off would be wrong.
Mat3 RotationMatrix(Quaternion q) {
    double x = q.x, y = q.y, z = q.z, w = q.w;
    Mat3 r;
    r.m[0][0] = 1 - 2 * (y * y + z * z);
    r.m[0][1] = 2 * (x * y - w * z);
    r.m[0][2] = 2 * (x * z + w * y);
    r.m[1][0] = 2 * (x * y + w * z);
    r.m[1][1] = 1 - 2 * (x * x + z * z);
    r.m[1][2] = 2 * (y * z - w * x);
    r.m[2][0] = 2 * (x * z - w * y);
    r.m[2][1] = 2 * (y * z + w * x);
    r.m[2][2] = 1 - 2 * (x * x + y * y);
    return r;
}

Mat3 Multiply(const Mat3& a, const Mat3& b) {
    Mat3 r;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            r.m[i][j] = a.m[i][0] * b.m[0][j] + a.m[i][1] * b.m[1][j] + a.m[i][2] * b.m[2][j];
        }
    }
    return r;
}

Mat3 Transposed(const Mat3& a) {
    Mat3 r;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            r.m[i][j] = a.m[j][i];
        }
    }
    return r;
}

// A singular matrix (a zero scale somewhere) inverts to zero: nothing can be recovered through it.
Mat3 Inverted(const Mat3& a) {
    const auto& m = a.m;
    double c00 = m[1][1] * m[2][2] - m[1][2] * m[2][1];
    double c01 = m[1][2] * m[2][0] - m[1][0] * m[2][2];
    double c02 = m[1][0] * m[2][1] - m[1][1] * m[2][0];
    double det = m[0][0] * c00 + m[0][1] * c01 + m[0][2] * c02;
    Mat3 r;
    if (std::fabs(det) < 1e-30) {
        r.m[0][0] = r.m[1][1] = r.m[2][2] = 0;
        return r;
    }
    double inv = 1.0 / det;
    r.m[0][0] = c00 * inv;
    r.m[0][1] = (m[0][2] * m[2][1] - m[0][1] * m[2][2]) * inv;
    r.m[0][2] = (m[0][1] * m[1][2] - m[0][2] * m[1][1]) * inv;
    r.m[1][0] = c01 * inv;
    r.m[1][1] = (m[0][0] * m[2][2] - m[0][2] * m[2][0]) * inv;
    r.m[1][2] = (m[0][2] * m[1][0] - m[0][0] * m[1][2]) * inv;
    r.m[2][0] = c02 * inv;
    r.m[2][1] = (m[0][1] * m[2][0] - m[0][0] * m[2][1]) * inv;
    r.m[2][2] = (m[0][0] * m[1][1] - m[0][1] * m[1][0]) * inv;
    return r;
}

// Multiplies column j of the rotation by scale j, which is rotation times scale: a vector is
// scaled along the object's own axes first and rotated after.
Mat3 LocalRotationScale(Quaternion rotation, Vector3 scale) {
    Mat3 r = RotationMatrix(rotation);
    double s[3] = {scale.x, scale.y, scale.z};
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            r.m[i][j] *= s[j];
        }
    }
    return r;
}

// Recurses to the root and multiplies parent by child, the same order in which TransformVector
// nests. The translation is left out, so the result serves scales only.
Mat3 WorldRotationScale(const Transform& transform) {
    Mat3 local = LocalRotationScale(transform.localRotation(), transform.localScale());
    return transform.parent() ? Multiply(WorldRotationScale(*transform.parent()), local) : local;
}

// The scale along the axes of rotation that comes closest to the rotation-and-scale matrix.
Vector3 ScaleAlong(Quaternion rotation, const Mat3& rotationScale) {
    // Undoing the rotation leaves a plain diagonal when the matrix is this rotation times a scale:
    // rotation times (2, 3, 1) yields 2, 3 and 1. Terms off the diagonal are skew and are dropped.
    Mat3 d = Multiply(Transposed(RotationMatrix(rotation)), rotationScale);
    return {static_cast<float>(d.m[0][0]), static_cast<float>(d.m[1][1]), static_cast<float>(d.m[2][2])};
}

// Keeps a zero scale from producing infinities or NaN: the lost coordinate comes back as 0.
float SafeDivide(float value, float by) {
    return by == 0.0f ? 0.0f : value / by;
}

} // namespace

Transform::~Transform() {
    // Children someone else still holds must not point at a freed parent.
    for (auto& child : _children) {
        child->_transform->_parent = nullptr;
    }
}

Vector3 Transform::position() const {
    return _parent ? _parent->TransformPoint(_localPosition) : _localPosition;
}

void Transform::SetPosition(Vector3 value) {
    _localPosition = _parent ? _parent->InverseTransformPoint(value) : value;
    Touch();
}

Quaternion Transform::rotation() const {
    return _parent ? (_parent->rotation() * _localRotation).normalized() : _localRotation;
}

// Solves parent rotation times local rotation = value for the local one. Normalising stops
// rounding errors from building up over repeated turns.
void Transform::SetRotation(Quaternion value) {
    _localRotation = (_parent ? Quaternion::Inverse(_parent->rotation()) * value : value).normalized();
    Touch();
}

Vector3 Transform::lossyScale() const {
    if (!_parent) {
        return _localScale;
    }
    return ScaleAlong(rotation(), WorldRotationScale(*this));
}

// With position (1, 0, 0), no rotation and scale 2, the point (3, 0, 0) becomes 1 + 2 * 3 = 7 on
// x; the parent then treats that result as a point in its own space.
Vector3 Transform::TransformPoint(Vector3 point) const {
    Vector3 local = _localPosition + _localRotation * Vector3::Scale(_localScale, point);
    return _parent ? _parent->TransformPoint(local) : local;
}

// Runs the steps of TransformPoint backwards, outermost transform first: the 7 of the example
// there becomes (7 - 1) / 2 = 3. An axis with zero scale gives 0.
Vector3 Transform::InverseTransformPoint(Vector3 point) const {
    Vector3 inParent = _parent ? _parent->InverseTransformPoint(point) : point;
    Vector3 unrotated = Quaternion::Inverse(_localRotation) * (inParent - _localPosition);
    return {SafeDivide(unrotated.x, _localScale.x), SafeDivide(unrotated.y, _localScale.y),
            SafeDivide(unrotated.z, _localScale.z)};
}

Vector3 Transform::InverseTransformDirection(Vector3 direction) const {
    return Quaternion::Inverse(rotation()) * direction;
}

Vector3 Transform::TransformVector(Vector3 vector) const {
    Vector3 local = _localRotation * Vector3::Scale(_localScale, vector);
    return _parent ? _parent->TransformVector(local) : local;
}

Vector3 Transform::InverseTransformVector(Vector3 vector) const {
    Vector3 inParent = _parent ? _parent->InverseTransformVector(vector) : vector;
    Vector3 unrotated = Quaternion::Inverse(_localRotation) * inParent;
    return {SafeDivide(unrotated.x, _localScale.x), SafeDivide(unrotated.y, _localScale.y),
            SafeDivide(unrotated.z, _localScale.z)};
}

void Transform::Translate(Vector3 translation, Space relativeTo) {
    // TransformDirection leaves scale out, so a step of 1 along an own axis is one world unit
    // however large the object is.
    if (relativeTo == Space::Self) {
        SetPosition(position() + TransformDirection(translation));
    } else {
        SetPosition(position() + translation);
    }
}

void Transform::Rotate(Vector3 eulers, Space relativeTo) {
    Quaternion turn = Quaternion::Euler(eulers);
    // A turn multiplied on the right acts about the object's own axes; on the left, as in the
    // other branch, about the world's.
    if (relativeTo == Space::Self) {
        SetLocalRotation(_localRotation * turn);
    } else {
        SetRotation(turn * rotation());
    }
}

void Transform::Rotate(Vector3 axis, float angle, Space relativeTo) {
    Quaternion turn = Quaternion::AngleAxis(angle, axis);
    if (relativeTo == Space::Self) {
        SetLocalRotation(_localRotation * turn);
    } else {
        SetRotation(turn * rotation());
    }
}

void Transform::RotateAround(Vector3 point, Vector3 axis, float angle) {
    Quaternion turn = Quaternion::AngleAxis(angle, axis);
    // The offset from the point is turned and added back: at (1, 0, 0), half a turn about the y
    // axis through the origin leads to (-1, 0, 0). The next call turns the object by the same
    // amount, so it keeps the same side towards the point.
    SetPosition(point + turn * (position() - point));
    SetRotation(turn * rotation());
}

void Transform::LookAt(Vector3 worldPosition, Vector3 worldUp) {
    Vector3 direction = worldPosition - position();
    if (direction != Vector3::zero()) {
        SetRotation(Quaternion::LookRotation(direction, worldUp));
    }
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    SceneObject& object = gameObject();
    // Comes first, so asking for the present parent changes nothing, not even the order among
    // siblings.
    if (parent == _parent) {
        return;
    }
    if (object.IsDestroyed()) {
        Console::LogError("Cannot change the parent of the destroyed object '" + object.name() + "'.", this);
        return;
    }
    if (parent) {
        SceneObject& parentObject = parent->gameObject();
        if (parent->IsDestroyed() || parentObject.IsDestroyed()) {
            Console::LogError("Cannot set the parent of '" + object.name() + "' to the destroyed object '" +
                                  parentObject.name() + "'.",
                              this);
            return;
        }
        // IsChildOf also answers true for the transform itself, so this one test stops every loop
        // in the hierarchy; the walks up the chain end only because there is none.
        if (parent->IsChildOf(*this)) {
            Console::LogError(
                "Cannot make '" + object.name() + "' a child of itself or of one of its descendants.", this);
            return;
        }
        if (parentObject._scene != object._scene) {
            Console::LogError("Cannot set the parent of '" + object.name() + "' to '" + parentObject.name() +
                                  "', which lives in another scene.",
                              this);
            return;
        }
    }

    // Read while the old parent is still linked; after the move the same calls would answer for
    // the new place.
    Vector3 worldPosition = position();
    Quaternion worldRotation = rotation();
    Mat3 worldRotationScale = WorldRotationScale(*this);

    // The list entry removed below may hold the last reference to the object, so this one keeps it
    // alive until it is listed again.
    auto keep = object.shared_from_this();
    if (_parent) {
        _parent->RemoveChild(object);
    } else if (Scene* scene = object._scene; scene && !object._hidden) {
        auto& roots = scene->_roots;
        auto it = std::find(roots.begin(), roots.end(), keep);
        if (it != roots.end()) {
            roots.erase(it);
        }
    }
    _parent = parent;
    Touch();
    if (parent) {
        parent->_children.push_back(keep);
        object.SetPersistentTree(parent->gameObject()._persistent);
    } else if (object._scene) {
        object._scene->_roots.push_back(keep);
    }

    // Rotation goes before scale because ScaleAlong measures along the new local axes. An object
    // of world scale 2 moved under an unrotated parent of scale 4 gets 0.25 * 2 = 0.5.
    if (worldPositionStays) {
        SetRotation(worldRotation);
        SetPosition(worldPosition);
        Mat3 localRotationScale =
            parent ? Multiply(Inverted(WorldRotationScale(*parent)), worldRotationScale) : worldRotationScale;
        _localScale = ScaleAlong(_localRotation, localRotationScale);
        Touch();
        // The position depends on the scale only through the parent chain, which did not change.
    }
    // Last, since hooks may run here and must see the final parent and values.
    object.RefreshActivation();
}

Transform& Transform::root() noexcept {
    Transform* top = this;
    while (top->_parent) {
        top = top->_parent;
    }
    return *top;
}

Transform* Transform::GetChild(std::size_t index) const {
    if (index >= _children.size()) {
        throw std::out_of_range("Transform child out of bounds");
    }
    return _children[index]->_transform;
}

// Null for a hidden root, which is in no list, and for a root without a scene.
std::vector<std::shared_ptr<SceneObject>>* Transform::SiblingList() const {
    if (_parent) {
        return &_parent->_children;
    }
    const SceneObject& object = *_gameObject;
    if (object._scene && !object._hidden) {
        return &object._scene->_roots;
    }
    return nullptr;
}

std::size_t Transform::GetSiblingIndex() const {
    auto* siblings = SiblingList();
    if (!siblings) {
        return 0;
    }
    auto it = std::find_if(siblings->begin(), siblings->end(),
                           [this](const auto& sibling) { return sibling.get() == _gameObject; });
    return static_cast<std::size_t>(it - siblings->begin());
}

void Transform::SetSiblingIndex(std::size_t index) {
    auto* siblings = SiblingList();
    if (!siblings || siblings->empty()) {
        return;
    }
    std::size_t from = GetSiblingIndex();
    if (from >= siblings->size()) {
        return;
    }
    std::size_t to = std::min(index, siblings->size() - 1);
    if (from == to) {
        return;
    }
    auto begin = siblings->begin();
    // Moves one entry and shifts those between by one place: in A B C D, 0 to 2 gives B C A D, and
    // 3 to 1 gives A D B C.
    if (from < to) {
        std::rotate(begin + from, begin + from + 1, begin + to + 1);
    } else {
        std::rotate(begin + to, begin + from, begin + from + 1);
    }
    if (_parent) {
        ++_parent->_childrenGeneration;
    }
}

void Transform::SetAsLastSibling() {
    if (auto* siblings = SiblingList(); siblings && !siblings->empty()) {
        SetSiblingIndex(siblings->size() - 1);
    }
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    bool matchedAny = false;
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view segment = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        // Skips leading, trailing and doubled slashes, so "/a//b/" finds the same as "a/b".
        if (segment.empty()) {
            continue;
        }
        // Takes the first child of that name and never goes back: a later sibling of the same name
        // is not searched.
        auto it = std::find_if(current->_children.begin(), current->_children.end(),
                               [segment](const auto& child) { return child->name() == segment; });
        if (it == current->_children.end()) {
            return nullptr;
        }
        current = (*it)->_transform;
        matchedAny = true;
    }
    return matchedAny ? const_cast<Transform*>(current) : nullptr;
}

bool Transform::IsChildOf(const Transform& parent) const noexcept {
    for (const Transform* t = this; t; t = t->_parent) {
        if (t == &parent) {
            return true;
        }
    }
    return false;
}

void Transform::DetachChildren() {
    // SetParent removes each child from _children, so the loop walks a copy.
    auto children = _children;
    for (auto& child : children) {
        child->_transform->SetParent(nullptr, true);
    }
}

void Transform::RemoveChild(const SceneObject& child) {
    auto it = std::find_if(_children.begin(), _children.end(),
                           [&child](const auto& attached) { return attached.get() == &child; });
    if (it != _children.end()) {
        _children.erase(it);
        ++_childrenGeneration;
    }
}

} // namespace Platform
