export { Portrait, defaultDetail, type PortraitProps, type PortraitCrop, type PortraitDetail } from "./Portrait";
export { faceFromKey, shownBeard, type Face, type Beard, type Expression, type Gear, type HairStyle } from "./face";
export { faceKey, awardFaceKey, classYearIndex, schoolMark, type FaceKeyPerson } from "./faceKey";
export type { SchoolColors } from "./colors";
