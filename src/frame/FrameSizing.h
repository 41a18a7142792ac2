#pragma once
// The frame's size rules in normal window state: a minimum size while it holds file
// managers, shrinking to its bars when empty, and the stored height.
namespace zandor {

// The frame as the rules see it, in twips. Client height is the room for file managers.
class IFrameSizer {
public:
    virtual ~IFrameSizer() = default;
    virtual int OpenCount() const = 0;
    virtual long Width() const = 0;
    virtual long Height() const = 0;
    virtual long ClientHeight() const = 0;
    virtual void SetWidth(long twips) = 0;
    virtual void SetHeight(long twips) = 0;
    // Height of a caption button plus a window border, in twips.
    virtual long CollapsedHeight() const = 0;
    virtual void ShowTabBar() = 0;
    virtual void StoreHeight(long twips) = 0;
    virtual void ArrangeChildren() = 0;
};

constexpr long kMinFrameWidth = 10000;
constexpr long kMinFrameHeight = 6000;
constexpr long kCollapseBelow = 900;

void ResizeNormalFrame(IFrameSizer& frame);

}  // namespace zandor
