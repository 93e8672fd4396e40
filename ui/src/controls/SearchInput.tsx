import { Icon } from "./Icon";

export interface SearchInputProps {
  value: string;
  onChange: (value: string) => void;
  placeholder: string;
  width?: number | string;
}

export function SearchInput({ value, onChange, placeholder, width }: SearchInputProps) {
  return (
    <label className="input search-input" style={width === undefined ? undefined : { width }}>
      <Icon name="search" size={14} />
      <input
        type="search"
        value={value}
        placeholder={placeholder}
        aria-label={placeholder}
        onChange={(event) => onChange(event.target.value)}
      />
      {value !== "" && (
        <button type="button" aria-label="Clear" onClick={() => onChange("")}>
          <Icon name="close" size={12} />
        </button>
      )}
    </label>
  );
}
