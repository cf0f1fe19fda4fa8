#pragma once

#include <concepts>
#include <cstddef>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace VIDazedize::Utils {

namespace Detail {

// The table and its two stored lists; SerializedDictionary below chooses the conversions.
template <class K, class V, class SK, class SV>
class SerializedDictionaryBase : public std::unordered_map<K, V> {
public:
    using Table = std::unordered_map<K, V>;

    SerializedDictionaryBase() = default;
    SerializedDictionaryBase(const SerializedDictionaryBase&) = default;
    SerializedDictionaryBase(SerializedDictionaryBase&&) noexcept = default;
    SerializedDictionaryBase& operator=(const SerializedDictionaryBase&) = default;
    SerializedDictionaryBase& operator=(SerializedDictionaryBase&&) noexcept = default;
    virtual ~SerializedDictionaryBase() = default;

    // Before the asset is stored: the lists become the table's pairs, in its enumeration order.
    virtual void OnBeforeSerialize() {
        m_Keys.clear();
        m_Values.clear();
        for (const auto& [key, value] : static_cast<const Table&>(*this)) {
            m_Keys.push_back(SerializeKey(key));
            m_Values.push_back(SerializeValue(value));
        }
    }

    // After the asset is loaded: the table is rebuilt from the lists, up to the shorter one's length. A
    // repeated key is given the next key the table does not hold yet, so every stored pair survives.
    virtual void OnAfterDeserialize() {
        this->clear();
        for (std::size_t i = 0; i < m_Keys.size() && i < m_Values.size(); ++i) {
            K key = DeserializeKey(m_Keys[i]);
            V value = DeserializeValue(m_Values[i]);
            if (this->contains(key)) {
                key = GetUniqueKey(key);
            }
            if (!this->contains(key)) {
                this->emplace(std::move(key), std::move(value));
            }
        }
    }

    virtual SK SerializeKey(const K& key) = 0;
    virtual SV SerializeValue(const V& value) = 0;
    virtual K DeserializeKey(const SK& key) = 0;
    virtual V DeserializeValue(const SV& value) = 0;

    // A key the table does not hold: text keys get the first free counter appended ("k1", "k2", ...);
    // integral and enumeration keys the first free value after the key (wrapping at the type's end).
    K GetUniqueKey(const K& key) const {
        if constexpr (std::is_same_v<K, std::string>) {
            for (unsigned long long counter = 1;; ++counter) {
                K candidate = key + std::to_string(counter);
                if (!this->contains(candidate)) {
                    return candidate;
                }
            }
        } else if constexpr (std::is_integral_v<K> && !std::is_same_v<K, bool>) {
            using Bits = std::make_unsigned_t<K>;
            for (Bits step = 1;; ++step) {
                auto candidate = static_cast<K>(static_cast<Bits>(static_cast<Bits>(key) + step));
                if (!this->contains(candidate)) {
                    return candidate;
                }
            }
        } else if constexpr (std::is_enum_v<K>) {
            using Underlying = std::underlying_type_t<K>;
            using Bits = std::make_unsigned_t<Underlying>;
            for (Bits step = 1;; ++step) {
                auto next = static_cast<Underlying>(static_cast<Bits>(static_cast<Bits>(key) + step));
                auto candidate = static_cast<K>(next);
                if (!this->contains(candidate)) {
                    return candidate;
                }
            }
        } else {
            static_assert(std::is_same_v<K, std::string> || std::is_integral_v<K> || std::is_enum_v<K>,
                          "a serialized dictionary needs text, integral or enumeration keys to keep repeated "
                          "keys on loading");
        }
    }

    // What the asset storage keeps: element i of m_Values belongs to key i of m_Keys.
    std::vector<SK> m_Keys;
    std::vector<SV> m_Values;
};

} // namespace Detail

// A hash table that the asset storage can keep as two parallel lists of keys and values, converted with
// the four conversions a subclass supplies.
template <class K, class V, class SK = K, class SV = V>
class SerializedDictionary : public Detail::SerializedDictionaryBase<K, V, SK, SV> {};

// Keys and values stored as they are.
template <class K, class V>
class SerializedDictionary<K, V, K, V> : public Detail::SerializedDictionaryBase<K, V, K, V> {
public:
    K SerializeKey(const K& key) override { return key; }
    V SerializeValue(const V& value) override { return value; }
    K DeserializeKey(const K& key) override { return key; }
    V DeserializeValue(const V& value) override { return value; }
};

} // namespace VIDazedize::Utils
