export { Waterfall, type WaterfallProps, type WaterfallStep } from "./Waterfall";
export { OverallBars, type OverallBarsProps, type OverallPoint } from "./OverallBars";
export { TrendChart, type TrendChartProps, type TrendPoint } from "./TrendChart";
export { StackedBars, type StackedBarsProps } from "./StackedBars";
export type { StackedPoint, StackSeries } from "./stackLayout";
